#pragma once
// Joins the calling thread to a single-threaded COM apartment for as long as
// the object lives. Made once, on the GUI thread, by whoever owns the COM
// automation client; a thread that is already in an apartment (Qt initialises
// OLE on its GUI thread) keeps it.

namespace quirewell::platform::windows {

class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // False when the thread already was in a multithreaded apartment.
    bool singleThreaded() const { return singleThreaded_; }

private:
    bool mustUninitialize_ = false;
    bool singleThreaded_ = false;
};

}  // namespace quirewell::platform::windows
