// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up: opening the settings store with its recovery and its fatal problems, then building
// the game and showing its first frame.
#include "app/StartUp.h"

#include <new>
#include <string>
#include <vector>

#include "app/PhoneFeedback.h"
#include "app/Shell.h"
#include "app/SolverPanelHost.h"
#include "gfx/Surface.h"
#include "platform/os/hivefile.h"
#include "platform/os/install.h"
#include "platform/os/msgbox.h"
#include "screens/Application.h"
#include "screens/MessageBox.h"
#include "screens/ScreenTable.h"
#include "sound/SoundEffects.h"
#include "store/InstallFolder.h"
#include "store/Settings.h"

namespace {

[[noreturn]] void showProblemAndQuit(const wchar_t* text)
{
    os::MessageBoxW(nullptr, text, L"Problem:", os::MB_OK | os::MB_ICONEXCLAMATION);
    shutDown();
}

void reportRecoveredSettings(const std::vector<std::string>& lost)
{
    std::string names;
    for (const std::string& name : lost) names += (names.empty() ? "" : ", ") + name;
    os::reportRecoveredStore(lost.empty() ? "every setting and statistic was read back"
                                          : "every other setting and statistic was read back; these took their first "
                                            "values: " + names);
}

}  // namespace

void openSettingsStore()
{
    // Made once; a second start-up in the same process reuses it.
    if (settings == nullptr) settings = new (std::nothrow) Settings{};
    if (settings == nullptr) showProblemAndQuit(L"Out of memory!");
    *settings = Settings{};

    // A key whose line was garbled in a damaged hive is no first run: its values are still there.
    if (!settingsKeyExists() && !straySettingsFound()) {
        // First run. A baseline that cannot be written is written again by the next save.
        fillBaseline(*settings);
        saveSettings(*settings);
    } else {
        if (!readSettings(*settings)) {
            // The phone put the whole baseline in place of a store it could not read whole; every
            // value that can still be read is kept, and only the rest takes the baseline.
            reportRecoveredSettings(recoverSettings(*settings));
            Surface surface = screenSurface();
            showNotice(phoneInput(), surface, "Configuration Error.\nRecovering baseline config...!", "Problem:");
        }
        // In memory only: the next save writes them back.
        if (settings->MajorVersion < 1) settings->MajorVersion = 1;
        if (settings->MinorVersion < 1) settings->MinorVersion = 1;
    }

    if (!readInstallFolder()) {
        os::adviseReinstall();
        showProblemAndQuit(L"Configuration Error. Please reinstall application!");
    }
}

Application& startUpGame()
{
    setDefaultInstallFolder();
    openSettingsStore();
    // The board's look is made first, then the records are taken over (they choose its theme), then
    // its images are loaded: from then on the splash counts.
    static PhoneFeedback* feedback = new PhoneFeedback();
    auto* app = new Application(*feedback, settings, phoneInput(), phoneShell());
    feedback->show(*app);
    app->game.view.loadImages();
    app->game.screenState = Splash;
    showGame(app);
    if (SolverPanelHost* panel = solverPanel()) panel->follow(*app);
    makePreloadedSounds();
    Surface surface = screenSurface();
    drawScreen(*app, surface);
    pumpMessages();
    return *app;
}
