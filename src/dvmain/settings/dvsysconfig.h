#pragma once

#include "settingsfindings.h"
#include "vqbase/dvbdefine.h"

#include <QObject>

/// The members of dvSysConfig that say which images of one station are saved.
struct ImageSaving
{
    bool& source;
    bool& result;
};

/// The settings of the installation as a whole, kept in "user/systemConfig.ini". Each member is named after
/// its key. GUI thread only.
class dvSysConfig : public QObject, public dv_singleton_base<dvSysConfig>
{
    Q_OBJECT

public:
    /// Sets the defaults; reads no file.
    explicit dvSysConfig(QObject* parent = nullptr);

    /// A missing key gives its default, and so does a value that does not read as its type, with a warning:
    /// a number must be a whole one that its member can hold, a switch "true", "false", "1" or "0", and a
    /// text must hold no comma.
    SettingsFindings readConfig();
    /// Returns whether the file was written. Other keys in it stay. Whatever else the file holds that the
    /// new one would lose, such as comments, bytes that are no text or a value that does not read as its
    /// type, is first kept in "<file>.bad".
    [[nodiscard]] bool writeConfig();

    /// The station is 1 or 2.
    ImageSaving imageSaving(int station);

    QString COM_Port;
    int COM_Baute{};
    QString language_select;
    QString appDir;
    int CheckThread_days{};
    int CheckThread_days_dir{};
    int CheckThread_spacesize{}; ///< gigabytes
    bool CheckThread_Enable_SrcImg{};
    bool CheckThread_Enable_RltImg{};
    int TrigDetector_FilterTime{};
    bool Image_SrcImgSave_st1{};
    bool Image_SrcImgSave_st2{};
    bool Image_RltImgSave_st1{};
    bool Image_RltImgSave_st2{};
    QString iniPath;

private:
    template <class Visitor>
    void forEachKey(Visitor visit);

    /// The first value that the last read found not to read as its type, in words; it is in the file
    /// until a write succeeds.
    QString m_lostValue;
};
