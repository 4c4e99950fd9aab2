#pragma once

// Everything the program sets up between creating the application object and
// creating its window: Qt's settings for the run alone, German dialogs, the
// classic style, the design font for the screen, the palette's system
// colours and the window icon. Shared by the program and the probes that
// test its start.
void prepareApplication();
