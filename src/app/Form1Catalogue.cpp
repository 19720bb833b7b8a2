// The catalogue of question banks behind the File menu.
#include "app/Form1.h"

namespace qav {

void Form1::Create_Menu() {}
void Form1::GetFolderList(const QString&) {}
void Form1::Adjust_Menu() {}
void Form1::Enable_Mnu_Items() {}
void Form1::Check_File(const QString&) {}
void Form1::Chapter1_Click(int) {}
void Form1::Review1_Click(int) {}
void Form1::ch01_Click(int) {}
void Form1::r01_Click(int) {}

}  // namespace qav
