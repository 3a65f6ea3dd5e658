#pragma once

#include <string>

namespace rr {

// What the game asks of the application it runs in.
class ApplicationService {
public:
    virtual ~ApplicationService() = default;

    // "Android", "IPhonePlayer", "Linux", "WebGL", ...
    virtual std::string Platform() const = 0;
    // The application's package identifier, as the stores know it.
    virtual std::string PackageIdentifier() const = 0;
    // Asks the platform to open `url` (a store page, a web page). Returns false if it could not.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Asks the application to end after the current frame.
    virtual void Quit() = 0;
};

}  // namespace rr
