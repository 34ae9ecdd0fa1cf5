#include "frmMain.h"

int TfrmMain::SelectedHostIndex() const { return -1; }
tpconf::HostRecord* TfrmMain::SelectedHost() { return nullptr; }
void TfrmMain::ShowHostList() {}
void TfrmMain::ShowHost(int) {}
QString TfrmMain::BrowseFolder() { return QString(); }
void TfrmMain::ListViewHostClick() {}
void TfrmMain::ListViewHostDblClick() {}
bool TfrmMain::ListViewHostDragOver(QObject*) { return false; }
void TfrmMain::ListViewHostEndDrag(QObject*, int, int) {}
void TfrmMain::LocalDirectryKeyUp() {}
void TfrmMain::CheckBox1MouseUp() {}
void TfrmMain::TransModeChange() {}
void TfrmMain::Button9Click() {}
void TfrmMain::ClearAll() { Hosts.clear(); }
