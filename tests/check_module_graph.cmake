# The core's module graph. Each folder under src/ that belongs to the core is a module (ui/ with
# its subfolders is one); a module may include its own headers, those of the modules listed for
# it below, and the C++ standard library. Fails on any other include, naming file and line:
# a module reaching up or sideways, a Qt, X11, hidapi, udev, Windows or POSIX header, or any
# other system header outside the allow-list.
#
# Usage: cmake -DROOT=<source dir> -P check_module_graph.cmake

cmake_minimum_required(VERSION 3.25)

set(modules base profile device macro engine ui app)
set(allowed_base "")
set(allowed_profile base)
set(allowed_device base profile)
set(allowed_macro base profile)
set(allowed_engine base profile device macro)
set(allowed_ui base profile device macro)
set(allowed_app base profile device macro engine ui)

# Files that may include a system header beyond the standard library, with the headers they may
# use: saving a file durably and locking it across processes need the platform's file calls
# (exclusive create without following links, flush to disk, advisory locks).
set(system_allow_list
  "base/file_system.cpp:fcntl.h"
  "base/file_system.cpp:sys/file.h"
  "base/file_system.cpp:sys/stat.h"
  "base/file_system.cpp:unistd.h"
  "base/file_system.cpp:io.h"
  "base/file_system.cpp:share.h"
  "base/file_system.cpp:sys/locking.h")

# The allowed graph itself must have no cycle: walk it depth first from every module.
function(visit module path)
  if(module IN_LIST path)
    list(JOIN path " -> " text)
    message(FATAL_ERROR "the allowed module graph has a cycle: ${text} -> ${module}")
  endif()
  list(APPEND path ${module})
  foreach(next ${allowed_${module}})
    visit(${next} "${path}")
  endforeach()
endfunction()
foreach(module ${modules})
  visit(${module} "")
endforeach()

set(bad "")
foreach(module ${modules})
  if(module STREQUAL "device")
    # device/ is the core's; its hidapi/ subfolder is an adapter.
    file(GLOB files ${ROOT}/src/device/*.h ${ROOT}/src/device/*.cpp)
  else()
    file(GLOB_RECURSE files ${ROOT}/src/${module}/*.h ${ROOT}/src/${module}/*.cpp)
  endif()
  foreach(f ${files})
    file(RELATIVE_PATH rel ${ROOT}/src ${f})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
        set(target ${CMAKE_MATCH_1})
        if(NOT target STREQUAL module AND NOT target IN_LIST allowed_${module})
          list(APPEND bad "${rel}: ${module} may not include ${target}/: ${line}")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*\"")
        list(APPEND bad "${rel}: includes are written from src/: ${line}")
      elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        set(header ${CMAKE_MATCH_1})
        # The C++ standard library's headers have neither an extension nor a folder.
        if(header MATCHES "[./]" OR header MATCHES "^Q")
          if(NOT "${rel}:${header}" IN_LIST system_allow_list)
            list(APPEND bad "${rel}: not a standard header: ${line}")
          endif()
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "module graph broken:\n${text}")
endif()
message(STATUS "module graph holds: base -> profile -> device, macro -> engine, ui -> app")
