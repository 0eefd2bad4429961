// A tesseract.exe that misbehaves, for the tests of Snipz's bounded wait:
// SNIPZ_FAKE_TESSERACT says how: "exit" ends at once with status 1 (as
// tesseract does without its language data), "crash" dies of an access
// violation, "hang" never ends.
#include <windows.h>

#include <cstring>

int wmain() {
  char mode[16] = {};
  GetEnvironmentVariableA("SNIPZ_FAKE_TESSERACT", mode, sizeof(mode));
  if (std::strcmp(mode, "crash") == 0) {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  }
  if (std::strcmp(mode, "hang") == 0) Sleep(INFINITE);
  return 1;
}
