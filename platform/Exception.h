#pragma once
// The root of every exception the program raises, in place of the class
// library's base exception class: it carries only its message. Subsystems
// derive their own kinds from it (store errors add a numeric code).
#include <QString>
#include <QByteArray>
#include <exception>

class Exception : public std::exception {
public:
  explicit Exception(const QString& message) : FMessage(message), FUtf8(message.toUtf8()) {}
  ~Exception() override = default;

  const QString& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FUtf8.constData(); }

private:
  QString FMessage;
  QByteArray FUtf8;
};

// The platform's invalid-cast error (a typed accessor met an element of another class).
class EInvalidCast : public Exception {
public:
  using Exception::Exception;
};

// A conversion of a text or value that cannot be represented (the platform's convert error).
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// A file could not be read or written as a whole.
class EFileError : public Exception {
public:
  using Exception::Exception;
};

// The platform's abstract-method error: an operation a class declares but
// leaves to derived classes was called on a class that does not give it.
class EAbstractError : public Exception {
public:
  using Exception::Exception;
};

// The platform's range error: an index outside the bounds of a text or list.
class ERangeError : public Exception {
public:
  using Exception::Exception;
};
