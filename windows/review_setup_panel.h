#pragma once

#include "review/chamber_review.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The review's choices: a band preset (built-in or the user's own, saved
// and deleted by name in QM820_VEriz.conf), each quantity's band as SV ±
// a tolerance or fixed limits, whether the charts show the bands, and the
// rules (minimum duration, hysteresis, merge interval, settling hold,
// activation energy of the mean kinetic temperature).
class ReviewSetupPanel : public QWidget {
    Q_OBJECT
public:
    ReviewSetupPanel(const QString& ownSettingsFile, QWidget* parent);

    ReviewSettings setup() const;
    void setSetup(const ReviewSettings& setup);
    bool bandsShown() const;
    void setBandsShown(bool shown);

signals:
    void setupChanged();
    void bandsShownChanged(bool shown);

private:
    struct BandControls {
        QComboBox* kind = nullptr;
        QLabel* firstCaption = nullptr;
        QDoubleSpinBox* first = nullptr;
        QLabel* secondCaption = nullptr;
        QDoubleSpinBox* second = nullptr;
    };
    QWidget* makeBandRow(BandControls& band, const QString& unit);
    void showBand(BandControls& controls, const ToleranceBand& band);
    ToleranceBand bandOf(const BandControls& controls) const;
    void captionBand(BandControls& controls);
    void listPresets();
    void pickPreset(int index);
    void savePreset();
    void deletePreset();
    // The preset the bands are now, or "custom".
    void matchPreset();
    void changed();

    QString ownSettingsFile_;
    std::vector<BandPreset> ownPresets_;
    bool showing_ = false; // controls set by the panel itself
    QComboBox* presetBox = nullptr;
    QLineEdit* presetName = nullptr;
    QPushButton* savePresetButton = nullptr;
    QPushButton* deletePresetButton = nullptr;
    std::array<BandControls, 2> bands_;
    QCheckBox* bandsShownBox = nullptr;
    QDoubleSpinBox* minimumMinutes = nullptr;
    QDoubleSpinBox* hysteresis = nullptr;
    QDoubleSpinBox* mergeMinutes = nullptr;
    QDoubleSpinBox* settleMinutes = nullptr;
    QDoubleSpinBox* activationEnergy = nullptr;
};
