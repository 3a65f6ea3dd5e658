#include "platform/services/Uuid.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace rr {

namespace {

// /dev/urandom where getentropy is missing or refuses.
bool ReadUrandom(unsigned char* out, std::size_t size) {
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // A read may return fewer bytes than asked, so it repeats until the buffer is full.
    // Interruption is retried; end of file counts as failure.
    while (size > 0) {
        const ssize_t n = ::read(fd, out, size);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) {
                continue;
            }
            ::close(fd);
            return false;
        }
        out += n;
        size -= static_cast<std::size_t>(n);
    }
    ::close(fd);
    return true;
}

}  // namespace

void Uuid::SecureRandomBytes(void* out, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(out);
    std::size_t done = 0;
    // getentropy gives at most 256 bytes a call; it exists on glibc and on the web build.
    while (done < size) {
        // A request for 600 bytes is split into 256, 256 and 88. After a failure `done` still
        // counts the finished chunks, so the fallback fills only the rest.
        const std::size_t chunk = std::min<std::size_t>(256, size - done);
        if (::getentropy(bytes + done, chunk) != 0) {
            break;
        }
        done += chunk;
    }
    if (done < size && !ReadUrandom(bytes + done, size - done)) {
        throw std::runtime_error(std::string("secure random source unavailable: ") +
                                 std::strerror(errno));
    }
}

std::string Uuid::NewV4() {
    unsigned char b[16];
    SecureRandomBytes(b, sizeof b);
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static const char* const kHex = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        text.push_back(kHex[b[i] >> 4]);
        text.push_back(kHex[b[i] & 0x0F]);
    }
    if (const Hook& hook = InstalledHook())
        return hook(std::move(text));
    return text;
}

Uuid::Hook& Uuid::InstalledHook() {
    static Hook hook;
    return hook;
}

Uuid::ScopedHook::ScopedHook(Hook hook) : previous_(std::move(InstalledHook())) {
    InstalledHook() = std::move(hook);
}

Uuid::ScopedHook::~ScopedHook() {
    InstalledHook() = std::move(previous_);
}

bool Uuid::IsWellFormed(const std::string& text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') {
                return false;
            }
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace rr
