// What a Windows process holds: working set, private bytes, handles, and GDI
// and USER objects, counted where Wine does not (see gui_process_usage.cpp).
#pragma once

struct Usage {
  double working_set_kb = 0, private_kb = 0;
  long handles = 0, gdi = 0, user = 0;
};

Usage MeasureUsage();
void PrintUsage(const char* when, const Usage& u);
