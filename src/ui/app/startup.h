#pragma once

// Everything the program sets up between creating the application object and
// creating its window: Qt's settings for the run alone, German dialogs, the
// classic style, the design font for the screen and the palette's system
// colours. Meanwhile a second thread reads the system's font configuration,
// which the design font then finds loaded. The window icon follows once the
// first window has painted. Shared by the program and the probes that test
// its start.
void prepareApplication();
