#pragma once
// The root of the framework's class tree: an object with a virtual destructor and nothing
// else. Standard C++ only, so the rules library can derive from it without Qt.

class CObject {
public:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
    virtual ~CObject() = default;
};
