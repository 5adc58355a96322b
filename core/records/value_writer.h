#pragma once

#include "records/column_exceptions.h"
#include "records/value_column.h"
#include "records/value_encoder.h"

#include <cstring>
#include <limits>

// Writes the values of one series' fields one after another into a value
// column filled in place; those its form cannot hold go to `misfits`,
// numbered on from the index given.
class ValueWriter {
public:
    ValueWriter() = default;
    ValueWriter(ValueColumn& column, qsizetype at, ColumnExceptions<double>& misfits,
                qsizetype index)
        : at_(column.elementAt(at)), encoder_(column.format()), misfits_(&misfits), index_(index)
    {
    }

    void put(std::string_view field)
    {
        switch (encoder_.format().form) {
        case ValueForm::Int16:
            putRaw<qint16>(field);
            break;
        case ValueForm::Int32:
            putRaw<qint32>(field);
            break;
        case ValueForm::Double: {
            const double value = textToNumber(field);
            std::memcpy(at_, &value, sizeof value);
            at_ += sizeof value;
            break;
        }
        }
        ++index_;
    }

private:
    template <typename Raw> void putRaw(std::string_view field)
    {
        qint64 raw = 0;
        double value = 0.0;
        if (!encoder_.encode(field, raw, value)) {
            raw = std::numeric_limits<Raw>::min();
            misfits_->append(index_, value);
        }
        const auto element = static_cast<Raw>(raw);
        std::memcpy(at_, &element, sizeof element);
        at_ += sizeof element;
    }

    std::byte* at_ = nullptr;
    ValueEncoder encoder_{ValueFormat{}};
    ColumnExceptions<double>* misfits_ = nullptr;
    qsizetype index_ = 0;
};
