# The program's icon, drawn at build time by the skin builder (tools/skin_builder) into an icon
# theme folder of the build tree: TORVANE_ICON_DIR/hicolor/<N>x<N>/apps/torvane-gmouse.png for
# each of TORVANE_ICON_SIZES and hicolor/scalable/apps/torvane-gmouse.svg. The Qt adapters compile
# the pictures in (the window and tray icon when no icon theme has one); Install.cmake installs
# the folder into the system's icon theme.
set(TORVANE_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(TORVANE_ICON_SIZES 16 22 24 32 48 64 128 256)

# Draws the icon and compiles its pictures into `target` (a static library of Qt adapters) as the
# Qt resource "torvane_app_icon": :/icons/hicolor/<N>x<N>/apps/torvane-gmouse.png. The code that
# uses them calls Q_INIT_RESOURCE(torvane_app_icon), or the linker leaves them out. Call it from
# the folder that defines `target`, where Qt has been found.
function(torvane_add_app_icon target)
  set(pictures)
  set(entries)
  foreach(size ${TORVANE_ICON_SIZES})
    set(name hicolor/${size}x${size}/apps/torvane-gmouse.png)
    list(APPEND pictures ${TORVANE_ICON_DIR}/${name})
    string(APPEND entries "    <file alias=\"${name}\">${TORVANE_ICON_DIR}/${name}</file>\n")
  endforeach()
  add_custom_command(
    OUTPUT ${pictures} ${TORVANE_ICON_DIR}/hicolor/scalable/apps/torvane-gmouse.svg
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${TORVANE_ICON_DIR}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:skin_builder>
            --icons ${TORVANE_ICON_DIR} ${TORVANE_ICON_SIZES}
    DEPENDS skin_builder
    COMMENT "Drawing the program's icon into ${TORVANE_ICON_DIR}"
    VERBATIM)

  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/torvane_app_icon.qrc)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/qrc_torvane_app_icon.cpp)
  file(CONFIGURE OUTPUT ${qrc}
    CONTENT "<RCC>\n  <qresource prefix=\"/icons\">\n${entries}  </qresource>\n</RCC>\n")
  add_custom_command(
    OUTPUT ${source}
    COMMAND Qt6::rcc --name torvane_app_icon --output ${source} ${qrc}
    DEPENDS ${qrc} ${pictures} Qt6::rcc
    VERBATIM)
  set_source_files_properties(${source} PROPERTIES SKIP_AUTOGEN ON)
  target_sources(${target} PRIVATE ${source})
endfunction()
