#pragma once

// Ends the event loop on SIGTERM, SIGINT and SIGHUP, as closing the window
// does: a logout, a kill or Ctrl+C in a terminal then lets the window go its
// ordinary way, and the browser preview's temporary folder goes with it.
// Call once, after the application object exists.
void quitOnTerminationSignals();
