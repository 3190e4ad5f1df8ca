// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON state: always valid JSON, whatever bytes a text holds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "app/StateReport.h"
#include "screens/MessageBox.h"

namespace {

TEST(StateReport, TextsThatAreNotUtf8StillMakeValidJson)
{
    testing_support::bootGameOnce();
    Surface surface = screenSurface();
    showMessageBox(phoneInput(), surface, "caf\xe9 \"quoted\"\n", "T\x01", 0, false, 0);
    nlohmann::json state = nlohmann::json::parse(gameStateJson(runningGame()));
    const nlohmann::json& last = state["messages"].back();
    EXPECT_EQ(last["text"], "caf\xc3\xa9 \"quoted\"\n");
    EXPECT_EQ(last["title"], "T\x01");
    EXPECT_EQ(state["columns"].size(), 8u);
}

}  // namespace
