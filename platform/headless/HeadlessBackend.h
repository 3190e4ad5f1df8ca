// SPDX-License-Identifier: GPL-3.0-or-later
// The scripted backend: a virtual clock, keys and events from a script, PNG shots and JSON states.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/Script.h"
#include "platform/os/backend.h"
#include "platform/window/WindowInput.h"
#include "platform/window/WindowPicture.h"

namespace headless {

// Posts one phone key by its script name as the platform delivers it (a digit as a key press carrying
// its character); false for an unknown name.
bool pressKey(const std::string& name);

class HeadlessBackend : public os::Backend {
public:
    // The script runs as virtual time passes; an empty script runs nothing (for tests and tools).
    HeadlessBackend(std::vector<ScriptLine> script, os::DWORD clockStart);

    // The program's scripted run: it ends with the script, at once when the script is empty.
    void endWithScript() { running = true; }

    // The JSON text of the game's state, asked for by the state command.
    void setStateWriter(std::function<std::string()> writer) { stateWriter = std::move(writer); }
    // The JSON text of the solver's answer for the position on the table, asked for by the assist
    // command (and computed only then).
    void setAssistWriter(std::function<std::string()> writer) { assistWriter = std::move(writer); }
    // Asked by the journal command: the game keeps its game in progress in the file from then on (and
    // resumes the one kept there at its first deal), as the desktop does beside its device folder.
    void setJournalOpener(std::function<void(const std::string&)> opener) { journalOpener = std::move(opener); }
    // A folder removed when the process ends (the temporary device).
    void removeAtExit(const std::string& folder) { temporaryFolder = folder; }
    // The window picture that shot-window writes and click reads: its scale and skin, with the skin's
    // art (none: only the bare display can be shown).
    void setWindow(int scale, window::Skin skin, std::shared_ptr<const window::SkinArt> art,
                   std::optional<os::PanelForm> panel = std::nullopt);
    // Asked just before shot-window paints the picture: the game brings the side panel (and what it
    // marks over the display) up to date, so that a run searches only when its picture is asked for.
    void setPanelPainter(std::function<void()> painter) { panelPainter = std::move(painter); }
    window::WindowPicture& windowPicture() { return picture; }
    uint32_t frames() const { return frameCounter; }
    const uint16_t* displayPixels() const { return display.data(); }
    // Testing aid: the display's layout (the shell copies into it by these properties), held in a raw
    // block of the given size with the first pixel at the offset. Zero bytes go back to the plain layout.
    void setDisplayLayout(const os::GXDisplayProperties& properties, size_t bytes, size_t firstPixelOffset);
    std::vector<uint8_t>& rawDisplay() { return rawMemory; }

    os::DWORD now() override { return clock; }
    void sleep(os::DWORD milliseconds) override;
    void waitUntil(os::DWORD deadline) override;
    void frameBegun() override;
    void pollInput() override;
    int messageBox(const std::string& caption, const std::string& text) override;
    os::GXDisplayProperties displayProperties() override { return properties; }
    uint8_t* displayMemory() override;
    void overlayChanged(int layer, const os::DisplayOverlay* overlay) override { picture.setOverlay(layer, overlay); }
    void panelChanged(const os::PanelPicture& panel) override { picture.setPanel(panel); }
    bool panelShown() override { return picture.panelShown(); }
    os::PanelForm panelForm() override { return picture.panelForm(); }
    void cursorChanged(bool hand) override { input.setGameCursor(hand); }
    bool keepsRunLogs() const override { return keepRunLogs; }
    // Testing aid: run as a desktop session does, keeping no logs.
    void setKeepsRunLogs(bool keep) { keepRunLogs = keep; }
    [[noreturn]] void exitProcess(int code) override;

private:
    // Runs the script commands that are due; answers whether one posted input.
    bool runDueCommands();
    void advanceTo(os::DWORD target, bool stopOnInput);
    void runCommand(const ScriptLine& line);
    void sendEvent(const std::string& name);
    void writeJson(const std::string& file, const std::function<std::string()>& writer);
    // Says that an output file could not be written; the run then ends with exit status 1.
    void outputNotWritten(const std::string& file, int cause);
    void sendPointer(const ScriptLine& line);
    void writeWindowShot(const std::string& file);
    void takeLastInput();
    [[noreturn]] void endOfScript();

    std::vector<ScriptLine> script;
    size_t nextLine = 0;
    os::DWORD clock;
    os::DWORD resumeAt;
    uint32_t frameCounter = 0;
    uint32_t resumeAtFrame = 0;
    bool running = false;
    bool keepRunLogs = true;
    std::function<std::string()> stateWriter;
    std::function<std::string()> assistWriter;
    std::function<void()> panelPainter;
    std::function<void(const std::string&)> journalOpener;
    std::string temporaryFolder;
    os::GXDisplayProperties properties;
    std::vector<uint16_t> display;
    std::vector<uint8_t> rawMemory;
    size_t rawFirstPixel = 0;
    window::WindowPicture picture;
    window::WindowInput input{picture};
    bool pointerHeld = false;  // between pointer down and pointer up
    bool outputFailed = false;
};

}  // namespace headless
