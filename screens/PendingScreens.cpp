// Temporary: the menu and its screens until they land. Whoever implements one of these removes it
// here; the file goes when it is empty.
#include "screens/Screens.h"

void drawAbout(FreecellGame&, Surface&) {}
void openOptions(FreecellGame&) {}
void drawOptions(FreecellGame&, Surface&) {}
bool optionsKey(FreecellGame&, int32_t) { return false; }
void openRules(FreecellGame&) {}
void drawRules(FreecellGame&, Surface&) {}
bool rulesKey(FreecellGame&, int32_t) { return false; }
void openHelp(FreecellGame&) {}
void drawHelp(FreecellGame&, Surface&) {}
bool helpKey(FreecellGame&, int32_t) { return false; }
