// Temporary: the drawing operations of the board and the message box until the graphics land.
// Whoever implements one of these removes it here; the file goes when it is empty.
#include "app/Application.h"
#include "app/GameController.h"
#include "game/FreecellGame.h"
#include "platform/os/clock.h"
#include "screens/MessageBox.h"

void Card::draw(Surface&, const CardTheme*, int32_t, int32_t, int32_t, int32_t) {}
void CardTheme::drawBack(Surface&, int32_t, int32_t, bool) const {}
void FreecellGame::drawTable(Surface&) {}
Point FreecellGame::drawFreeCells(Surface&, int32_t) { return Point(0, 0); }
Point FreecellGame::drawHomeCells(Surface&, int32_t) { return Point(0, 0); }
Point FreecellGame::drawColumns(Surface&, int32_t) { return Point(0, 0); }
void FreecellGame::drawBoard(Surface&) {}

int32_t FreecellGame::drawDeal(Surface&, bool restart)
{
    static int32_t dealtCount = 0;
    if (restart) dealtCount = 0;
    if (dealtCount >= 52) {
        application->controller->screenState = Playing;
        return dealtCount;
    }
    return ++dealtCount;
}

namespace {
std::vector<MessageRecord>& messages()
{
    static std::vector<MessageRecord>* log = new std::vector<MessageRecord>();
    return *log;
}
}  // namespace

void showMessageBox(Surface&, const char* text, const char* title, int32_t, bool, uint32_t)
{
    messages().push_back(MessageRecord{os::GetTickCount(), title, text});
}
void showNotice(Surface& surface, const char* text, const char* title)
{
    showMessageBox(surface, text, title, 0, false, 3000);
}
const std::vector<MessageRecord>& messageLog() { return messages(); }
