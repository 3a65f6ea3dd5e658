// The web build leaves the C++ runtime's demangler out (about 60 KB of code). The runtime calls
// it only to name the type of an exception that nothing caught, in the message printed before
// the program aborts; without it that message shows the mangled name, which c++filt reads.
// Defining the function here keeps the linker from taking the runtime's from its library.

#include <cstddef>

extern "C" char* __cxa_demangle(const char* /*mangled*/, char* /*buffer*/, std::size_t* /*length*/,
                                int* status) {
    if (status != nullptr)
        *status = -2;  // "not a valid mangled name": callers then print the name as it is
    return nullptr;
}
