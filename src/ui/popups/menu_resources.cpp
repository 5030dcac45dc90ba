/*
 * Builds the two owner-drawn menus as MenuBar trees, each wrapped in one popup item as
 * CQvrMenu::popup expects. The macro menu's two insert groups share one helper that numbers their
 * six button steps one after another.
 */
#include "ui/popups/menu_resources.h"

#include "macro/macro_step_editor.h"

namespace torvane {

namespace {

const auto command = MenuItem::command;
const auto submenu = MenuItem::opening;

// "左键   ", "右键", "中键", each with "按下  " and "释放", numbered from `firstCommand`.
std::vector<MenuItem> buttonSteps(std::int32_t firstCommand) {
    const std::u16string buttons[] = {u"左键   ", u"右键", u"中键"};
    std::vector<MenuItem> items;
    // Each button uses two ids, press then release, so starting from 32802 the buttons get
    // 32802/32803, 32804/32805 and 32806/32807.
    std::int32_t id = firstCommand;
    for (const std::u16string& button : buttons) {
        items.push_back(submenu(button, {command(u"按下  ", id), command(u"释放", id + 1)}));
        id += 2;
    }
    return items;
}

}  // namespace

MenuBar macroContextMenuDefinition() {
    return {submenu(
        u"MENU_CN",
        {submenu(u"选项前添加    ", buttonSteps(kMacroMenuInsertBeforeFirst)),
         submenu(u"选项后添加 ", buttonSteps(kMacroMenuInsertAfterFirst)),
         command(u"修改延迟", kMacroMenuModifyDelay), command(u"删除此项", kMacroMenuDeleteStep)})};
}

MenuBar trayMenuDefinition() {
    return {submenu(u"Menu_Tray", {command(u"显示界面   ", kTrayCommandShow),
                                   command(u"退出驱动", kTrayCommandExit)})};
}

}  // namespace torvane
