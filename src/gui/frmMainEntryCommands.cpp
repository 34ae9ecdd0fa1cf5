#include "frmMain.h"

void TfrmMain::Button5Click() {}
void TfrmMain::Button6Click() {}
void TfrmMain::Button7Click() {}
void TfrmMain::Button8Click() {}
void TfrmMain::Button10Click() {}
void TfrmMain::Button11Click() {}
void TfrmMain::Button12Click() {}
void TfrmMain::Button13Click() {}
