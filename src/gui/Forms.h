#pragma once

class TfrmAbout;
class TfrmCM;
class TfrmHelp;

// Creates the program's working windows in their fixed order: the main window (whose
// creation shows the splash and reads the layout settings), then the host, target-file
// and extension dialogs, which place themselves from those settings. The information
// windows (About, usage help, advertisement) are created, with their pictures, when they
// are first asked for, so that a start that shows none of them does not pay for them.
void CreateForms();

// Destroys them again, the main window last.
void DestroyForms();

// The information windows, each created hidden on first use and kept in its global
// (frmAbout, frmHelp, frmCM) until DestroyForms. The About and usage-help windows stand
// alone; the advertisement window is owned by the main window. The About window is also
// asked for by the other two for its link behaviours.
TfrmAbout* AboutForm();
TfrmHelp* HelpForm();
TfrmCM* CMForm();
