#pragma once

#include <ostream>

namespace keelmark {

// Root of the model's classes: a class identity, a class name and a printed form.
class Object {
public:
    virtual ~Object() = default;

    virtual int classId() const = 0;
    virtual const char* className() const = 0;
    virtual unsigned hashValue() const { return 0; }
    // The route objects never compare by content: any two count as equal.
    virtual bool isEqual(const Object&) const { return true; }
    virtual void printOn(std::ostream& out) const = 0;

protected:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Object& object)
{
    object.printOn(out);
    return out;
}

}  // namespace keelmark
