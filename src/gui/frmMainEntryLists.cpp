#include "frmMain.h"

int TfrmMain::SelectedFileIndex() const { return -1; }
int TfrmMain::SelectedExtIndex() const { return -1; }
void TfrmMain::ShowFileList(tpconf::FileList&, int) {}
void TfrmMain::ShowExtList(tpconf::ExtList&, int) {}
QString TfrmMain::GetFileTypeName(const QString&) { return QString(); }
void TfrmMain::ListViewFileDblClick() {}
bool TfrmMain::ListViewFileDragOver(QObject*) { return false; }
void TfrmMain::ListViewFileEndDrag(QObject*, int, int) {}
void TfrmMain::ListViewEXTDblClick() {}
bool TfrmMain::ListViewEXTDragOver(QObject*) { return false; }
void TfrmMain::ListViewEXTEndDrag(QObject*, int, int) {}
