#pragma once

// Creates the program's windows in their fixed order: the main window (whose creation
// shows the splash and reads the layout settings), then the host, target-file and
// extension dialogs, which place themselves from those settings, then the About and
// usage-help windows. The advertisement window is created when the main window is
// first shown.
void CreateForms();

// Destroys them again, the main window last.
void DestroyForms();
