// The data files under dat/: the name list and the first save of a new player.
#pragma once
#include <string>
#include <vector>

std::string ToShiftJis(const std::string& utf8);  // CP932; empty input gives empty output
std::vector<std::string> NameLines();            // the 255 lines of name.dat, UTF-8
std::vector<std::string> FreshSaveLines();       // the 37 lines of a new my.dat, UTF-8
bool WriteNameDat(const std::string& datDir);
bool WriteMyDatIfAbsent(const std::string& datDir);  // never touches an existing save
bool WriteFreshMyDat(const std::string& path);       // always a new player's save
