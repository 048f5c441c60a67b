#pragma once

#include <stdexcept>
#include <string>

namespace Zarn::Networking {

// Thrown by an object used after it was closed; names the object so the log says which one.
class ObjectDisposedError : public std::logic_error {
public:
    explicit ObjectDisposedError(const std::string& objectName)
        : std::logic_error("Cannot access a disposed object. Object name: '" + objectName + "'."),
          objectName_(objectName) {}

    const std::string& ObjectName() const { return objectName_; }

private:
    std::string objectName_;
};

}  // namespace Zarn::Networking
