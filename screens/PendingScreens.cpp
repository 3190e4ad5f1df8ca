// Temporary: the menu and its screens until they land. Whoever implements one of these removes it
// here; the file goes when it is empty.
#include "screens/Screens.h"

void drawAbout(FreecellGame&, Surface&) {}
void drawConfirmNewGame(FreecellGame&, Surface&) {}
bool confirmNewGameKey(FreecellGame&, int32_t) { return false; }
void drawMenu(FreecellGame&, Surface&) {}
bool menuKey(FreecellGame&, int32_t) { return false; }
void openStatistics(FreecellGame&) {}
void drawStatistics(FreecellGame&, Surface&) {}
bool statisticsKey(FreecellGame&, int32_t) { return false; }
void openSelectGame(FreecellGame&) {}
void drawSelectGame(FreecellGame&, Surface&) {}
bool selectGameKey(FreecellGame&, int32_t) { return false; }
void openOptions(FreecellGame&) {}
void drawOptions(FreecellGame&, Surface&) {}
bool optionsKey(FreecellGame&, int32_t) { return false; }
void openRules(FreecellGame&) {}
void drawRules(FreecellGame&, Surface&) {}
bool rulesKey(FreecellGame&, int32_t) { return false; }
void openHelp(FreecellGame&) {}
void drawHelp(FreecellGame&, Surface&) {}
bool helpKey(FreecellGame&, int32_t) { return false; }
