#pragma once

#include "simulation/HumanFigure.h"

#include <QDate>
#include <QImage>
#include <QSize>
#include <QString>

class Cls_Room;
class Cls_SimSetting;

// A 2D simulation picture with what the run left at the human figure.
struct TSimulationPicture
{
    QImage Picture;
    TIntersections Intersections{};
    THumanSoundHeights Sound{};
    double AvgResidualSpeed = 0; // m/s; 0 for a temperature run
};

// The pictures of the report, drawn headless.
class TReportPictures
{
public:
    static constexpr QSize Picture3DSize{700, 350};
    static constexpr QSize MaxPictureSize{800, 640};
    // A long narrow room is drawn upright, about the shape of the page's body, so that its
    // length fills the page; its picture is never narrower than MinPictureWidth.
    static constexpr QSize TallPictureSize{640, 960};
    static constexpr int MinPictureWidth = 400;
    static constexpr QSize GaugeSize{320, 130};

    // Projection View of Room at the largest size within MaxPictureSize (TallPictureSize for
    // a long narrow surface).
    static QImage Projection(Cls_Room& Room, int View);
    // Runs Setting's simulation again and draws it with its legend; AddJetEndOnly marks only
    // the jet ends instead of every intersection.
    static TSimulationPicture Simulation(Cls_Room& Room, const Cls_SimSetting& Setting,
                                         bool AddJetEndOnly);
    // The noise-rating gauge of a sound power in dB(A).
    static QImage SoundGauge(double UnitDBA);
    // The draught-rate gauge of a draught rate in %.
    static QImage DraughtGauge(double DraughtRate);
    // Both logos of the front page brought to the same height and at most 250 px wide.
    static void FitLogos(QImage& ClientLogo, QImage& MakerLogo);
};

// How the report writes a few values.
class TReportTexts
{
public:
    // A sound band level in dB(A): "< 20" below 20, else rounded half to even, one decimal.
    static QString SoundBandText(double Level);
    // The ISO 7730 draught class of a draught rate in %.
    static QString DraughtClass(double DraughtRate);
    // A date as the report's language writes it, with a four-digit year.
    static QString DateText(const QDate& Date);
};
