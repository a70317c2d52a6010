#pragma once

#include <functional>

namespace program {

// The steps of the start-up sequence that talk to the outside world or wait; tests replace them.
struct StartupSteps {
    std::function<void()> lookUpHandbook; // step 3
    std::function<void()> checkOwnKey;    // step 4
    std::function<void()> displaySplash;  // step 5
};

// The program's own steps: the handbook lookup, the own-key check and the splash window.
StartupSteps programStartupSteps();

// Step 1: the application's title and the fonts; called once the QApplication exists.
void initialiseApplication();

// Step 2: the sixteen start-up windows, hidden, TForm1 first (the main window) and TZast last.
void createStartupWindows();
// The same sixteen windows declared in that order, each built when it is first asked for
// (app::declare()); createStartupWindows() declares and builds them all.
void declareStartupWindows();

// Step 6: the help hub, shown modally; returns when the hub is closed or the program ends.
void showHubAtStartup();

// Step 7: TForm1 visible and the event loop until the end request.
void runMainPhase();

// Steps 2 to 7, inside an existing registry. The windows are declared at step 2 and the splash
// window built; the others are built while the splash is on the screen (all of them before the
// hub), or at once by whatever asks for one earlier. Step 8 (every window destroyed) is the
// registry's destruction.
void runStartup(const StartupSteps &steps);

} // namespace program
