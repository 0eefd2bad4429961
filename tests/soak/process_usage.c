/* Resident memory, heap in use, descriptors and mappings of this process. */
#include "process_usage.h"

#include <dirent.h>
#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static long StatusKb(const char* key) {
  FILE* f = fopen("/proc/self/status", "r");
  char line[256];
  long value = -1;
  size_t n = strlen(key);
  while (f && fgets(line, sizeof line, f))
    if (strncmp(line, key, n) == 0) value = atol(line + n);
  if (f) fclose(f);
  return value;
}

static int CountEntries(const char* dir) {
  DIR* d = opendir(dir);
  int n = 0;
  struct dirent* e;
  while (d && (e = readdir(d)) != NULL)
    if (e->d_name[0] != '.') ++n;
  if (d) closedir(d);
  return n;
}

static int CountLines(const char* path) {
  FILE* f = fopen(path, "r");
  int n = 0, c;
  while (f && (c = fgetc(f)) != EOF)
    if (c == '\n') ++n;
  if (f) fclose(f);
  return n;
}

struct ProcessUsage MeasureProcessUsage(void) {
  struct ProcessUsage u;
  struct mallinfo2 m = mallinfo2();
  u.rss_kb = StatusKb("VmRSS:");
  u.heap_bytes = (long long)(m.uordblks + m.hblkhd);
  /* Less the one opendir holds while counting. */
  u.descriptors = CountEntries("/proc/self/fd") - 1;
  u.mappings = CountLines("/proc/self/maps");
  return u;
}

void PrintProcessUsage(const char* when, struct ProcessUsage u) {
  printf("%s: resident %ld kB, heap in use %lld bytes, %d descriptors, %d mappings\n", when, u.rss_kb,
         u.heap_bytes, u.descriptors, u.mappings);
}
