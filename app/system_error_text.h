#pragma once
// The text of a system error for the program's messages, in UTF-8 on every
// platform: std::error_code::message() answers in the ANSI code page on Windows.

#include <QString>
#include <system_error>

namespace quirewell {

QString systemErrorText(const std::error_code& error);

}  // namespace quirewell
