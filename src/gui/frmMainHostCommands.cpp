#include "frmMain.h"

void TfrmMain::Button1Click() {}
void TfrmMain::Button2Click() {}
void TfrmMain::Button3Click() {}
void TfrmMain::Button4Click() {}
