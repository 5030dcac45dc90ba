/*
 * Forwards each advanced-page action to one of two objects held by reference: the recorder takes
 * the record toggle, and the macro page takes every other action, so the input code can act
 * without knowing either of them.
 */
#pragma once

#include "macro/macro_page.h"
#include "macro/macro_recorder.h"
#include "ui/main_window/advanced_page_actions.h"

namespace torvane {

// The advanced page's actions as the macro page and the recorder carry them out.
class MacroPageActions final : public AdvancedPageActions {
  public:
    // Neither object is owned, so the page and the recorder must outlive these actions.
    MacroPageActions(MacroPage& page, MacroRecorder& recorder)
        : m_page(page), m_recorder(recorder) {}

    void importMacroFile() override { m_page.importMacroFile(); }
    void exportMacroFile() override { m_page.exportMacroFile(); }
    void addMacro() override { m_page.addMacro(); }
    void deleteMacro() override { m_page.deleteMacro(); }
    void toggleRecording() override { m_recorder.toggleRecording(); }
    void applyRepeatAndSave() override { m_page.applyRepeatAndSave(); }
    void toggleRepeat() override { m_page.toggleRepeat(); }
    void fillMacroNameList() override { m_page.fillMacroNameList(); }

  private:
    MacroPage& m_page;
    MacroRecorder& m_recorder;
};

}  // namespace torvane
