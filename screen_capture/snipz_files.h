// Snipz's fixed files and the texts it shows, in one place.
#pragma once

namespace screen_capture {

// The captured rectangle as a JPEG; deleted at start and before the end.
inline constexpr wchar_t kPicturePath[] = L"c:\\QTmp.jpg";
// The recognised text in code page 936; written only when there is text.
inline constexpr wchar_t kTextPath[] = L"c:\\QOCR.txt";

// The saving routine's box on an unexpected failure.
inline constexpr wchar_t kSaveErrorCaption[] = L"错误";
inline constexpr wchar_t kSaveErrorIntro[] = L"在保存图片的过程中发生错误:";
inline constexpr wchar_t kSaveErrorNumber[] = L"错误号: ";
inline constexpr wchar_t kSaveErrorDescription[] = L"错误描述: ";

// Test-only: when set, the picture is copied to the Windows path it names
// before it is deleted, so a test can look at what was captured.
inline constexpr wchar_t kKeepPictureVariable[] = L"SNIPZ_KEEP_PICTURE";

}  // namespace screen_capture
