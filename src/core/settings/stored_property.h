#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class SettingsStore;

// A property that a window store keeps in the settings store, bound to the
// variable that holds it. Leaves are stored as one text value each; an
// object is stored value by value, its members' names appended directly
// to its own ("StringGrid1_Font" + "Name").
enum class PropertyType
{
    Integer,
    Enumeration,
    Set,
    Text,
    Object
};

struct StoredProperty;
using PropertyList = std::vector<StoredProperty>;

struct StoredProperty
{
    QString name;
    PropertyType type = PropertyType::Text;
    QStringList identifiers;         // enumeration and set identifiers, in declaration order
    std::function<QString()> encode; // the current value as stored text
    std::function<void(const QString&)> decode; // applies a stored text (trimmed)
    PropertyList members;                       // of an object, in alphabetical order
};

// Value texts.
int DecodeInteger(const QString& text); // signed decimal; anything else is 0
std::optional<int> DecodeIdentifier(const QString& text, const QStringList& identifiers);
unsigned DecodeSet(const QString& text, const QStringList& identifiers);
QString EncodeSet(unsigned members, const QStringList& identifiers);

// Bindings. The bound variables must outlive the property.
StoredProperty IntegerProperty(const QString& name, int& value);
StoredProperty IntegerProperty(const QString& name, std::function<int()> get,
                               std::function<void(int)> set);
StoredProperty BooleanProperty(const QString& name, bool& value); // "False"/"True"
StoredProperty EnumerationProperty(const QString& name, std::function<int()> get,
                                   std::function<void(int)> set, const QStringList& identifiers);
template <typename E>
StoredProperty EnumerationProperty(const QString& name, E& value, const QStringList& identifiers)
{
    return EnumerationProperty(
        name, [&value] { return static_cast<int>(value); },
        [&value](int index) { value = static_cast<E>(index); }, identifiers);
}
StoredProperty SetProperty(const QString& name, unsigned& members, const QStringList& identifiers);
StoredProperty TextProperty(const QString& name, QString& value);
// Sorts the members by name, letter case ignored.
StoredProperty ObjectProperty(const QString& name, PropertyList members);

// "StringGrid1.Font" (control.property) -> "StringGrid1_Font" (value name).
QString ValueNameOf(const QString& entry);

// The stored values of a list in their stored order, objects expanded.
struct StoredValue
{
    QString name;
    const StoredProperty* property;
};
std::vector<StoredValue> FlattenedValues(const PropertyList& list);

// Writes every value in order: texts even when empty, other types only
// when their text is not empty.
void WriteProperties(SettingsStore& store, const QString& section, const PropertyList& list);
// Reads every value in order, the current value's text as the default.
void ReadProperties(const SettingsStore& store, const QString& section, const PropertyList& list);
