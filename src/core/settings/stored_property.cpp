/*
 * Binds program variables to named setting texts, each property carrying one function that encodes
 * the current value and one that decodes a stored text. The factory functions build these pairs.
 * WriteProperties and ReadProperties first flatten the list, expanding objects into their members,
 * and then handle the values one after another in that order. The properties refer to the
 * variables instead of holding copies, so encoding gives the value of the moment and decoding
 * changes the variable at once.
 */
#include "core/settings/stored_property.h"

#include "core/settings/settings_store.h"

#include <QRegularExpression>

#include <algorithm>

int DecodeInteger(const QString& text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok, 10);
    return ok ? number : 0;
}

std::optional<int> DecodeIdentifier(const QString& text, const QStringList& identifiers)
{
    const QString word = text.trimmed();
    for (int i = 0; i < identifiers.size(); ++i) {
        // The first match wins, and letter case does not matter: with the identifiers "False" and
        // "True", the text " true " gives 1.
        if (identifiers[i].compare(word, Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

unsigned DecodeSet(const QString& text, const QStringList& identifiers)
{
    // Brackets, commas and white space all count as separators, so "[A,C]", "A C" and "[A, C]"
    // read the same.
    static const QRegularExpression separators(QStringLiteral("[\\s,\\[\\]]+"));
    unsigned members = 0;
    for (const QString& word : text.split(separators, Qt::SkipEmptyParts)) {
        // The position in the identifier list is the bit number: with A, B, C as identifiers,
        // "[A,C]" gives 1 + 4 = 5. Unknown words are skipped. The list must not have more
        // identifiers than an unsigned has bits, and reordering it changes what the bits mean.
        if (const auto index = DecodeIdentifier(word, identifiers))
            members |= 1u << *index;
    }
    return members;
}

QString EncodeSet(unsigned members, const QStringList& identifiers)
{
    QStringList names;
    for (int i = 0; i < identifiers.size(); ++i) {
        if (members & (1u << i))
            names << identifiers[i];
    }
    // An empty set becomes "[]", which is not empty text, so WriteProperties does store it and a
    // set that was cleared reads back as cleared.
    return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
}

StoredProperty IntegerProperty(const QString& name, std::function<int()> get,
                               std::function<void(int)> set)
{
    StoredProperty p;
    p.name = name;
    p.type = PropertyType::Integer;
    p.encode = [get] { return QString::number(get()); };
    p.decode = [set](const QString& text) { set(DecodeInteger(text)); };
    return p;
}

StoredProperty IntegerProperty(const QString& name, int& value)
{
    // Capturing the reference parameter by reference binds the lambdas to the caller's variable
    // itself, so they stay usable after this function returns, as long as that variable exists.
    return IntegerProperty(
        name, [&value] { return value; }, [&value](int number) { value = number; });
}

StoredProperty EnumerationProperty(const QString& name, std::function<int()> get,
                                   std::function<void(int)> set, const QStringList& identifiers)
{
    StoredProperty p;
    p.name = name;
    p.type = PropertyType::Enumeration;
    p.identifiers = identifiers;
    // An index outside the list encodes as empty text, which is not written.
    p.encode = [get, identifiers] { return identifiers.value(get()); };
    // An unknown identifier leaves the value as it is.
    p.decode = [set, identifiers](const QString& text) {
        if (const auto index = DecodeIdentifier(text, identifiers))
            set(*index);
    };
    return p;
}

StoredProperty BooleanProperty(const QString& name, bool& value)
{
    // The order matters: index 0 has to be "False" and index 1 "True", because both lambdas below
    // work with these positions.
    static const QStringList kTruthValues{QStringLiteral("False"), QStringLiteral("True")};
    return EnumerationProperty(
        name, [&value] { return value ? 1 : 0; }, [&value](int index) { value = index == 1; },
        kTruthValues);
}

StoredProperty SetProperty(const QString& name, unsigned& members, const QStringList& identifiers)
{
    StoredProperty p;
    p.name = name;
    p.type = PropertyType::Set;
    p.identifiers = identifiers;
    p.encode = [&members, identifiers] { return EncodeSet(members, identifiers); };
    p.decode = [&members, identifiers](const QString& text) {
        members = DecodeSet(text, identifiers);
    };
    return p;
}

StoredProperty TextProperty(const QString& name, QString& value)
{
    StoredProperty p;
    p.name = name;
    p.type = PropertyType::Text;
    p.encode = [&value] { return value; };
    p.decode = [&value](const QString& text) { value = text; };
    return p;
}

StoredProperty ObjectProperty(const QString& name, PropertyList members)
{
    // This order is also the order of writing and reading, so a member whose decoding depends on
    // another one relies on its name: "Height" is applied before "Size". Names that differ only in
    // letter case keep the order in which they were given.
    std::stable_sort(members.begin(), members.end(),
                     [](const StoredProperty& a, const StoredProperty& b) {
                         return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
                     });
    StoredProperty p;
    p.name = name;
    p.type = PropertyType::Object;
    p.members = std::move(members);
    return p;
}

QString ValueNameOf(const QString& entry)
{
    QString name = entry;
    // The replacement works in place, hence the copy above; each dot is replaced, not just the
    // first.
    return name.replace(QLatin1Char('.'), QLatin1Char('_'));
}

static void flatten(const StoredProperty& property, const QString& prefix,
                    std::vector<StoredValue>& values)
{
    const QString name = prefix + property.name;
    if (property.type != PropertyType::Object) {
        // Stores a pointer into the caller's list, so the flattened values are valid only while
        // that list exists and is not changed.
        values.push_back({name, &property});
        return;
    }
    // The full name so far becomes the prefix, so objects within objects simply lengthen the name.
    // An object without members adds no value.
    for (const StoredProperty& member : property.members)
        flatten(member, name, values);
}

std::vector<StoredValue> FlattenedValues(const PropertyList& list)
{
    std::vector<StoredValue> values;
    for (const StoredProperty& property : list)
        flatten(property, QString(), values);
    return values;
}

void WriteProperties(SettingsStore& store, const QString& section, const PropertyList& list)
{
    for (const StoredValue& value : FlattenedValues(list)) {
        const QString text = value.property->encode();
        // The section is not erased beforehand, so a value skipped here keeps whatever text was
        // stored earlier. An empty text property must therefore be written, or its old content
        // would come back at the next read.
        if (value.property->type == PropertyType::Text || !text.trimmed().isEmpty())
            store.WriteValue(section, value.name, text);
    }
}

void ReadProperties(const SettingsStore& store, const QString& section, const PropertyList& list)
{
    // The default is taken just before each read: a font's Size follows the
    // Height read before it.
    for (const StoredValue& value : FlattenedValues(list)) {
        const QString current = value.property->encode();
        // When nothing is stored, the property decodes its own current text. An enumeration whose
        // index lies outside its list offers empty text here, which normally matches no
        // identifier, so its value stays. Text is trimmed even when it comes from the current
        // value.
        value.property->decode(store.ReadValue(section, value.name, current).trimmed());
    }
}
