#include "Forms.h"

#include "EXTEdit.h"
#include "FileEdit.h"
#include "HostEdit.h"
#include "frmAbout.h"
#include "frmCM.h"
#include "frmHelp.h"
#include "frmMain.h"

void CreateForms() {
    new TfrmMain(); // sets frmMain
    // The dialogs place themselves from the layout settings the main window has read.
    HostEdit = new THostEdit(frmMain->LayoutSettings, frmMain);
    FileEdit = new TFileEdit(frmMain->LayoutSettings, frmMain);
    EXTEdit = new TEXTEdit(frmMain->LayoutSettings, frmMain);
}

void DestroyForms() {
    delete frmHelp;
    frmHelp = nullptr;
    delete frmAbout;
    frmAbout = nullptr;
    // The dialogs and the advertisement window are children of the main window.
    delete frmMain;
    HostEdit = nullptr;
    FileEdit = nullptr;
    EXTEdit = nullptr;
}

TfrmAbout* AboutForm() {
    if (!frmAbout) {
        frmAbout = new TfrmAbout();
    }
    return frmAbout;
}

TfrmHelp* HelpForm() {
    if (!frmHelp) {
        frmHelp = new TfrmHelp();
    }
    return frmHelp;
}

TfrmCM* CMForm() {
    if (!frmCM && frmMain) {
        TfrmCM::create(frmMain);
    }
    return frmCM;
}
