#pragma once
// The download address as it goes on the wire. The announced name is put
// after "/download/" as it is, so the address text may hold characters that
// would end the path ("#", "?") or change it ("%", blanks, dot segments).

#include <string>

namespace quirewell {

// "scheme://authority/path" with every byte of the path percent-encoded
// except the unreserved characters, sub-delimiters, ":", "@" and "/", so that
// the server sees the path the text spells. Text without a path is returned
// unchanged.
std::string encodeAddressPath(const std::string& address);

// True when the path of the address has a "." or ".." segment ("/" and "\"
// both separate segments): the client would fold it into the path before
// sending, and the request could leave the folder it was meant for.
bool hasDotSegment(const std::string& address);

}  // namespace quirewell
