#pragma once

namespace rr {

// An authored asset that converts itself into an immutable record. Every call builds a new
// record; nothing is cached.
template <class T>
class IContainer {
public:
    using DataType = T;
    virtual ~IContainer() = default;
    virtual T Data() const = 0;

protected:
    IContainer() = default;
    IContainer(const IContainer&) = default;
    IContainer& operator=(const IContainer&) = default;
};

}  // namespace rr
