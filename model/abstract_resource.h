// Base of records that a database-backed store could load. The game builds its tables in
// code, so nothing calls these; the row reader is our own small interface.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace DataModel {

class RowReader {
public:
    virtual ~RowReader() = default;
    virtual std::int32_t GetInt32(int column) const = 0;
    virtual std::string GetString(int column) const = 0;
    virtual float GetFloat(int column) const = 0;
    virtual double GetDouble(int column) const = 0;
};

class NotImplemented : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class AbstractResource {
public:
    virtual ~AbstractResource() = default;
    virtual std::string GetInsertQuery() = 0;
    virtual void InitializeResource(const RowReader& reader) = 0;

protected:
    AbstractResource() = default;
    AbstractResource(const AbstractResource&) = default;
    AbstractResource& operator=(const AbstractResource&) = default;
};

class IProbabilistic {
public:
    virtual ~IProbabilistic() = default;
    virtual float GetProbability() const = 0;
    virtual void SetProbability(float value) = 0;

protected:
    IProbabilistic() = default;
    IProbabilistic(const IProbabilistic&) = default;
    IProbabilistic& operator=(const IProbabilistic&) = default;
};

}  // namespace DataModel
