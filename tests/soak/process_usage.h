/* What a Linux process holds, read from /proc/self: resident memory, heap in
 * use, open descriptors and mappings; shared by the native soak programs. */
#ifndef TESTS_SOAK_PROCESS_USAGE_H
#define TESTS_SOAK_PROCESS_USAGE_H

#ifdef __cplusplus
extern "C" {
#endif

struct ProcessUsage {
  long rss_kb;
  long long heap_bytes;
  int descriptors;
  int mappings;
};

struct ProcessUsage MeasureProcessUsage(void);
void PrintProcessUsage(const char* when, struct ProcessUsage u);

#ifdef __cplusplus
}
#endif

#endif
