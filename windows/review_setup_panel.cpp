/*
 * Lays out the band and rule controls, turns them into a ReviewSettings and back, and keeps the
 * settings and the user's presets in the settings file. An edit of a band or rule, or a picked
 * preset, ends in changed(), which finds the matching preset, writes the settings and emits
 * setupChanged(). While showing_ is set, changed() returns at once, so values put in by code do
 * not count as edits. The check box for showing the bands has its own stored value and signal and
 * does not go through changed().
 */
#include "review_setup_panel.h"

#include "settings/own_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {

QDoubleSpinBox* makeSpin(QWidget* parent, double max, int decimals, const QString& suffix)
{
    auto* spin = new QDoubleSpinBox(parent);
    spin->setRange(0, max);
    spin->setDecimals(decimals);
    spin->setSuffix(suffix);
    // Typing 120 then gives one valueChanged when the entry is finished, not one each for 1, 12
    // and 120; every one of them would write the settings file and ask for a new review.
    spin->setKeyboardTracking(false);
    return spin;
}

// Rounds to whole seconds, since a decimal such as 0.1 has no exact double and truncation could
// lose a second. 2.5 minutes give 150 s.
qint64 secondsOf(const QDoubleSpinBox* minutes)
{
    return std::llround(minutes->value() * 60.0);
}

} // namespace

ReviewSetupPanel::ReviewSetupPanel(const QString& ownSettingsFile, QWidget* parent)
    : QWidget(parent), ownSettingsFile_(ownSettingsFile)
{
    auto* bandsGroup = new QGroupBox(tr("允差帶"), this);
    auto* bandsLayout = new QGridLayout(bandsGroup);
    presetBox = new QComboBox(bandsGroup);
    presetBox->setObjectName(QStringLiteral("presetBox"));
    presetName = new QLineEdit(bandsGroup);
    presetName->setObjectName(QStringLiteral("presetName"));
    presetName->setPlaceholderText(tr("自訂範本名稱"));
    savePresetButton = new QPushButton(tr("儲存範本"), bandsGroup);
    savePresetButton->setObjectName(QStringLiteral("savePresetButton"));
    deletePresetButton = new QPushButton(tr("刪除範本"), bandsGroup);
    deletePresetButton->setObjectName(QStringLiteral("deletePresetButton"));
    bandsLayout->addWidget(new QLabel(tr("範本"), bandsGroup), 0, 0);
    auto* presetRow = new QHBoxLayout;
    presetRow->addWidget(presetBox, 1);
    presetRow->addWidget(presetName, 1);
    presetRow->addWidget(savePresetButton);
    presetRow->addWidget(deletePresetButton);
    bandsLayout->addLayout(presetRow, 0, 1);
    bandsLayout->addWidget(new QLabel(tr("溫度"), bandsGroup), 1, 0);
    bandsLayout->addWidget(makeBandRow(bands_[0], QStringLiteral(" °C")), 1, 1);
    bandsLayout->addWidget(new QLabel(tr("濕度"), bandsGroup), 2, 0);
    bandsLayout->addWidget(makeBandRow(bands_[1], QStringLiteral(" %RH")), 2, 1);
    bands_[0].kind->setObjectName(QStringLiteral("temperatureKind"));
    bands_[1].kind->setObjectName(QStringLiteral("humidityKind"));
    bandsShownBox = new QCheckBox(tr("在圖上顯示允差帶"), bandsGroup);
    bandsShownBox->setObjectName(QStringLiteral("bandsShownBox"));
    bandsLayout->addWidget(bandsShownBox, 3, 1);

    auto* rulesGroup = new QGroupBox(tr("規則"), this);
    auto* rules = new QFormLayout(rulesGroup);
    const QString minutes = tr(" 分");
    minimumMinutes = makeSpin(rulesGroup, 100000, 1, minutes);
    hysteresis = makeSpin(rulesGroup, 100, 2, QString());
    mergeMinutes = makeSpin(rulesGroup, 100000, 1, minutes);
    settleMinutes = makeSpin(rulesGroup, 100000, 1, minutes);
    activationEnergy = makeSpin(rulesGroup, 1000, 3, QStringLiteral(" kJ/mol"));
    // With a ΔH of 0 the mean kinetic temperature formula has no value, so this box starts at 1
    // and not at makeSpin's 0.
    activationEnergy->setMinimum(1);
    rules->addRow(tr("最短持續時間"), minimumMinutes);
    rules->addRow(tr("遲滯 (°C / %RH)"), hysteresis);
    rules->addRow(tr("合併間隔"), mergeMinutes);
    rules->addRow(tr("穩定判定時間"), settleMinutes);
    rules->addRow(tr("MKT 的 ΔH"), activationEnergy);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bandsGroup, 3);
    layout->addWidget(rulesGroup, 1);

    // The list must be filled before setSetup() below, whose matchPreset() searches the entries of
    // the box.
    listPresets();
    // activated comes from a choice by the user, not from setCurrentIndex(), so matchPreset() can
    // move the selection without applying a preset again.
    connect(presetBox, &QComboBox::activated, this, &ReviewSetupPanel::pickPreset);
    connect(savePresetButton, &QPushButton::clicked, this, &ReviewSetupPanel::savePreset);
    connect(deletePresetButton, &QPushButton::clicked, this, &ReviewSetupPanel::deletePreset);
    // toggled also comes from setChecked(), so a change through setBandsShown() is stored and
    // signalled like a click.
    connect(bandsShownBox, &QCheckBox::toggled, this, [this](bool shown) {
        writeBandsShown(ownSettingsFile_, shown);
        emit bandsShownChanged(shown);
    });
    for (QDoubleSpinBox* spin :
         {minimumMinutes, hysteresis, mergeMinutes, settleMinutes, activationEnergy})
        connect(spin, &QDoubleSpinBox::valueChanged, this, &ReviewSetupPanel::changed);
    setSetup(readReviewSettings(ownSettingsFile_));
    bandsShownBox->setChecked(readBandsShown(ownSettingsFile_));
}

// Fills the pointers of `band` with new controls. The lambda below keeps a reference to `band`, so
// it must be an element of bands_, which lives as long as the panel, and not a local.
QWidget* ReviewSetupPanel::makeBandRow(BandControls& band, const QString& unit)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    band.kind = new QComboBox(row);
    // The order is fixed: captionBand(), showBand() and bandOf() take index 0 as a tolerance
    // around SV and index 1 as fixed limits.
    band.kind->addItems({tr("SV ± 允差"), tr("固定上下限")});
    band.firstCaption = new QLabel(row);
    band.first = makeSpin(row, 1000, 2, unit);
    band.secondCaption = new QLabel(row);
    band.second = makeSpin(row, 1000, 2, unit);
    for (QWidget* widget :
         {static_cast<QWidget*>(band.kind), static_cast<QWidget*>(band.firstCaption),
          static_cast<QWidget*>(band.first), static_cast<QWidget*>(band.secondCaption),
          static_cast<QWidget*>(band.second)})
        layout->addWidget(widget);
    layout->addStretch();
    connect(band.kind, &QComboBox::currentIndexChanged, this, [this, &band] {
        captionBand(band);
        changed();
    });
    connect(band.first, &QDoubleSpinBox::valueChanged, this, &ReviewSetupPanel::changed);
    connect(band.second, &QDoubleSpinBox::valueChanged, this, &ReviewSetupPanel::changed);
    captionBand(band);
    return row;
}

// Sets captions and lower bound for the kind now chosen. Going from fixed limits to a tolerance
// lifts a negative value, such as -20, to 0, because the spin box pulls its value into the new
// range; that emits valueChanged too.
void ReviewSetupPanel::captionBand(BandControls& controls)
{
    const bool aroundSv = controls.kind->currentIndex() == 0;
    controls.firstCaption->setText(aroundSv ? tr("低於 SV") : tr("下限"));
    controls.secondCaption->setText(aroundSv ? tr("高於 SV") : tr("上限"));
    // Fixed limits may be below zero (a freezer); a tolerance may not.
    for (QDoubleSpinBox* spin : {controls.first, controls.second})
        spin->setMinimum(aroundSv ? 0 : -1000);
}

// The kind and its lower bound come before the values: with the minimum still at 0, a fixed limit
// of -20 would be stored as 0. Callers set showing_ around this, as each setter may signal.
void ReviewSetupPanel::showBand(BandControls& controls, const ToleranceBand& band)
{
    controls.kind->setCurrentIndex(band.aroundSetValue ? 0 : 1);
    captionBand(controls);
    controls.first->setValue(band.aroundSetValue ? band.below : band.low);
    controls.second->setValue(band.aroundSetValue ? band.above : band.high);
}

ToleranceBand ReviewSetupPanel::bandOf(const BandControls& controls) const
{
    const double first = controls.first->value();
    const double second = controls.second->value();
    if (controls.kind->currentIndex() == 0)
        return {true, first, second, 0, 0};
    // Fixed limits may be typed in either order: 8 and 2 give the band 2 to 8, while the boxes
    // keep what was typed. Tolerances are not swapped, as each belongs to its own side of SV.
    return ToleranceBand::fixed(std::min(first, second), std::max(first, second));
}

ReviewSettings ReviewSetupPanel::setup() const
{
    ReviewSettings setup;
    setup.temperature = bandOf(bands_[0]);
    setup.humidity = bandOf(bands_[1]);
    setup.rules.minimumSeconds = secondsOf(minimumMinutes);
    setup.rules.hysteresis = hysteresis->value();
    setup.rules.mergeSeconds = secondsOf(mergeMinutes);
    setup.rules.settleSeconds = secondsOf(settleMinutes);
    setup.activationEnergy = activationEnergy->value();
    // Entry 0 is the custom one, for which presetName stays as ReviewSettings sets it up.
    if (presetBox->currentIndex() > 0)
        setup.presetName = presetBox->currentText();
    return setup;
}

void ReviewSetupPanel::setSetup(const ReviewSettings& setup)
{
    // Without the flag the first setter would save and announce a setup that is half old and half
    // new. matchPreset() runs after all values are in; the preset comes from the bands, not from
    // setup.presetName.
    showing_ = true;
    showBand(bands_[0], setup.temperature);
    showBand(bands_[1], setup.humidity);
    minimumMinutes->setValue(double(setup.rules.minimumSeconds) / 60.0);
    hysteresis->setValue(setup.rules.hysteresis);
    mergeMinutes->setValue(double(setup.rules.mergeSeconds) / 60.0);
    settleMinutes->setValue(double(setup.rules.settleSeconds) / 60.0);
    activationEnergy->setValue(setup.activationEnergy);
    showing_ = false;
    matchPreset();
}

bool ReviewSetupPanel::bandsShown() const
{
    return bandsShownBox->isChecked();
}

void ReviewSetupPanel::setBandsShown(bool shown)
{
    bandsShownBox->setChecked(shown);
}

// Entry 0 is the custom one, then come the built-in presets, then the user's. Refilling loses the
// selection, so matchPreset() has to follow.
void ReviewSetupPanel::listPresets()
{
    ownPresets_ = readBandPresets(ownSettingsFile_);
    presetBox->clear();
    presetBox->addItem(tr("(自訂)"));
    for (const BandPreset& preset : builtInBandPresets())
        presetBox->addItem(preset.name);
    for (const BandPreset& preset : ownPresets_)
        presetBox->addItem(preset.name);
}

// Selects the first entry whose two bands both equal the ones shown, or entry 0 if none does. The
// rules play no part. Built-in presets are listed first, so one of them wins over a user's preset
// with equal bands.
void ReviewSetupPanel::matchPreset()
{
    const ReviewSettings now = setup();
    int index = 0;
    for (int i = 1; i < presetBox->count(); ++i) {
        const auto preset = findBandPreset(presetBox->itemText(i), ownPresets_);
        if (preset && preset->temperature == now.temperature && preset->humidity == now.humidity) {
            index = i;
            break;
        }
    }
    presetBox->setCurrentIndex(index);
    // Only the user's own presets can be deleted.
    const QString name = presetBox->currentText();
    deletePresetButton->setEnabled(
        index > 0 && std::any_of(ownPresets_.begin(), ownPresets_.end(),
                                 [&](const BandPreset& p) { return p.name == name; }));
}

void ReviewSetupPanel::pickPreset(int index)
{
    if (index <= 0)
        return;
    const auto preset = findBandPreset(presetBox->itemText(index), ownPresets_);
    if (!preset)
        return;
    // Both bands are set in silence, then changed() runs once, so a pick gives one write and one
    // signal however many boxes it alters.
    showing_ = true;
    showBand(bands_[0], preset->temperature);
    showBand(bands_[1], preset->humidity);
    presetName->setText(preset->name);
    showing_ = false;
    changed();
}

void ReviewSetupPanel::savePreset()
{
    const QString name = presetName->text().trimmed();
    if (name.isEmpty())
        return;
    const ReviewSettings now = setup();
    // A name of a built-in preset stays the built-in one's.
    if (std::any_of(builtInBandPresets().begin(), builtInBandPresets().end(),
                    [&](const BandPreset& p) { return p.name == name; }))
        return;
    // Saving under a name already in the user's list replaces that preset, and the new one goes to
    // the end. A preset holds the two bands, not the rules.
    std::erase_if(ownPresets_, [&](const BandPreset& p) { return p.name == name; });
    ownPresets_.push_back({name, now.temperature, now.humidity});
    writeBandPresets(ownSettingsFile_, ownPresets_);
    listPresets();
    matchPreset();
}

// matchPreset() enables the button just for the user's own presets, so the current text names one
// of them. The bands keep their values; the selection goes to another preset with equal bands or
// to the custom entry.
void ReviewSetupPanel::deletePreset()
{
    const QString name = presetBox->currentText();
    std::erase_if(ownPresets_, [&](const BandPreset& p) { return p.name == name; });
    writeBandPresets(ownSettingsFile_, ownPresets_);
    listPresets();
    matchPreset();
}

void ReviewSetupPanel::changed()
{
    if (showing_)
        return;
    // This must come before setup(), which takes the preset's name from the selection; otherwise
    // the old name would be saved with the new bands.
    matchPreset();
    writeReviewSettings(ownSettingsFile_, setup());
    emit setupChanged();
}
