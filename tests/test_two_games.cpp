// SPDX-License-Identifier: GPL-3.0-or-later
// Two games in one process, side by side: each with its own cards, history, screens, phone and shell,
// played through its own keys, drawn into its own surface and reported on its own, without the other
// noticing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StateReport.h"
#include "game/BoardDrawing.h"
#include "game/KeyCode.h"
#include "game/MoveFeedback.h"
#include "rules/Deal.h"
#include "screens/Application.h"
#include "screens/Menu.h"
#include "screens/ScreenTable.h"
#include "TestBackend.h"

namespace {

// Counts what the screens ask of it instead of leaving the window.
class CountingShell : public PhoneShell {
public:
    void leaveOnBack() override { ++backs; }
    void leaveForHomeScreen() override { ++homes; }
    int backs = 0;
    int homes = 0;
};

// A game of its own: no settings record (nothing is loaded or stored), silent moves, its own phone;
// automatic play off, so that each key makes one move.
struct OwnGame {
    explicit OwnGame(int32_t number) : app(feedback, nullptr, input, shell)
    {
        GameController& game = app.game;
        game.view.loadImages();
        game.soundsOn = false;
        game.animationSpeed = 0;
        game.state.autoplay = false;
        game.state.gameNumber = number;
        game.screenState = Playing;
        game.newGame(true);
        game.screenState = Playing;
    }

    std::vector<Pixel> picture()
    {
        Surface surface(SCREEN_WIDTH, SCREEN_HEIGHT);
        drawScreen(app, surface);
        return std::vector<Pixel>(surface.pixels, surface.pixels + SCREEN_WIDTH * SCREEN_HEIGHT);
    }

    void keys(std::initializer_list<int32_t> codes)
    {
        for (int32_t key : codes) dispatchKey(app, key);
    }

    SilentMoves feedback;
    PhoneInput input;
    CountingShell shell;
    Application app;
};

TEST(TwoGames, PlaySideBySideEachApartFromTheOther)
{
    testing_support::TemporaryDevice device;
    OwnGame first(617);
    OwnGame second(11982);
    const rules::Table firstDeal = rules::dealtTable(617);
    const rules::Table secondDeal = rules::dealtTable(11982);
    ASSERT_EQ(first.app.game.state.table, firstDeal);
    ASSERT_EQ(second.app.game.state.table, secondDeal);
    const std::vector<Pixel> firstDealt = first.picture();
    const std::vector<Pixel> secondDealt = second.picture();
    EXPECT_NE(firstDealt, secondDealt);

    // A move in the first game: the second's cards, history and picture stay as they were.
    first.keys({KEY_1});
    EXPECT_NE(first.app.game.state.table, firstDeal);
    EXPECT_EQ(first.app.game.state.history.position, 0);
    EXPECT_EQ(second.app.game.state.table, secondDeal);
    EXPECT_EQ(second.app.game.state.history.position, -1);
    EXPECT_EQ(second.picture(), secondDealt);

    // The second opens its menu and walks it; the first stays in play with its menu at rest.
    second.keys({KEY_SOFT2, KEY_DOWN, KEY_DOWN});
    EXPECT_EQ(second.app.game.screenState, Menu);
    EXPECT_EQ(second.app.screen<MenuScreen>().cursor, 2);
    EXPECT_EQ(first.app.game.screenState, Playing);
    EXPECT_EQ(first.app.screen<MenuScreen>().cursor, 0);

    // Undone, the first game shows its deal again, drawn as it was before the second was drawn.
    first.keys({KEY_7});
    EXPECT_EQ(first.app.game.state.table, firstDeal);
    EXPECT_EQ(first.picture(), firstDealt);

    // Back in play asks the first game's shell alone to leave; End asks the second's.
    first.keys({KEY_BACK});
    second.keys({KEY_END});
    EXPECT_EQ(first.shell.backs, 1);
    EXPECT_EQ(first.shell.homes, 0);
    EXPECT_EQ(second.shell.backs, 0);
    EXPECT_EQ(second.shell.homes, 1);

    // Each state report tells of its own game.
    EXPECT_NE(gameStateJson(&first.app).find("\"gameNumber\": 617,"), std::string::npos);
    EXPECT_NE(gameStateJson(&second.app).find("\"gameNumber\": 11982,"), std::string::npos);
    EXPECT_NE(gameStateJson(&second.app).find("\"menuCursor\": 2,"), std::string::npos);
}

}  // namespace
