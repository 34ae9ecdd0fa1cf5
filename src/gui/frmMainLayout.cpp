#include "frmMain.h"

void TfrmMain::ShowSplash() {}
void TfrmMain::ReadLayoutSettings() {}
void TfrmMain::WriteLayoutSettings() {}
