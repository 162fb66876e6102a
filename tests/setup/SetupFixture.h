#pragma once
// A headless screen with the program's prompt and the two setup handlers,
// over settings at their defaults. Each test hands a script to the backend
// and runs a setup screen, which takes its keys from the script.

#include "console/ConsoleFixture.h"

#include "common/MessageLine.h"
#include "common/SharedState.h"
#include "console/Prompt.h"
#include "console/PromptFieldNavigation.h"
#include "settings/ParameterFile.h"
#include "settings/SettingsDefaults.h"
#include "setup/ColorSetup.h"
#include "setup/SetupMenu.h"

#include <memory>
#include <string>

class SetupFixture : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        resetSettingsToDefaults();
        activeBreakCharacter = settings.breakCharacter;
        prompt = std::make_unique<Prompt>();
        thePrompt = prompt.get();
        menu = std::make_unique<SetupMenuHandler>();
        colors = std::make_unique<ColorSetupHandler>();
        clearMessageLine();
        batchMode = 0;
        scanActive = 0;
        keepCaseOnce = 0;
        longFieldOnce = 0;
    }
    void TearDown() override {
        colors.reset();
        menu.reset();
        thePrompt = nullptr;
        prompt.reset();
        setPromptRows(nullptr);
        clearMessageLine();
        closeParameterFile();
        ConsoleFixture::TearDown();
    }

    // Gives the script; the screen run next reads its keys from it.
    void script(const std::string& text) { ASSERT_EQ(backend().setScript(text), ""); }

    // The text of one screen row, trailing blanks kept.
    std::string rowText(int32_t row) {
        std::string text;
        for (int32_t c = 1; c <= screen->columns; ++c)
            text += seen(c, row).first;
        return text;
    }

    // The row's text from a column on, trailing blanks removed.
    std::string textAt(int32_t column, int32_t row) {
        std::string text = rowText(row).substr(static_cast<std::size_t>(column - 1));
        return text.erase(text.find_last_not_of(' ') + 1);
    }

    std::unique_ptr<Prompt> prompt;
    std::unique_ptr<SetupMenuHandler> menu;
    std::unique_ptr<ColorSetupHandler> colors;
};
