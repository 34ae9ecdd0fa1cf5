#include "frmMain.h"

void TfrmMain::New1Click() {}
void TfrmMain::Open1Click() {}
TfrmMain::SaveOutcome TfrmMain::Save1Click() { return SaveOutcome::NothingToSave; }
TfrmMain::SaveOutcome TfrmMain::As1Click() { return SaveOutcome::NothingToSave; }
void TfrmMain::Exit1Click() { close(); }
bool TfrmMain::SaveToFile(QString*) { return false; }
bool TfrmMain::LoadFromFile(QString*) { return false; }
void TfrmMain::OpenFile(const QString&) {}
