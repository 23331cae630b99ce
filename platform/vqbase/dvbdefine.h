#pragma once

// The codes by which the modules describe cameras and parameters, their display texts, and the singleton
// base.

#include <QMap>
#include <QString>

#include <atomic>
#include <mutex>

enum emVqCameraType : int {
    CameraTypeUnknown = 0,
    CameraTypeVirtual = 100,
    CameraTypeBitFlow = 110,
    CameraTypeGige = 120,
    CameraTypeUsb = 130,
    CameraTypeHik = 140,
    CameraTypeVimba = 150,
    CameraTypeBaumer = 160,
    CameraTypeAdLink = 170,
    CameraTypeDaHua = 180,
    CameraTypeBasler = 190,
    CameraTypePtGray = 200,
    CameraTypeEuresys = 220,
    CameraTypeDalsa = 230,
};

inline const QMap<int, QString> CameraTypeNames = {
    {CameraTypeUnknown, "Unknown(0)"},   {CameraTypeVirtual, "Virtual Camera(100)"},
    {CameraTypeBitFlow, "BitFlow(110)"}, {CameraTypeGige, "Gige(120)"},
    {CameraTypeUsb, "USB Camera(130)"},  {CameraTypeHik, "HIK(140)"},
    {CameraTypeVimba, "Vimba(150)"},     {CameraTypeBaumer, "Baumer(160)"},
    {CameraTypeAdLink, "AdLink(170)"},   {CameraTypeDaHua, "DaHua(180)"},
    {CameraTypeBasler, "Basler(190)"},   {CameraTypePtGray, "PtGray(200)"},
    {CameraTypeEuresys, "Euresys(220)"}, {CameraTypeDalsa, "Dalsa(230)"},
};

enum emVqCameraStatus : int {
    CameraUninitialized = 0,
    CameraInitialized = 1,
    CameraOpened = 2,
    CameraRunning = 3,
    CameraPaused = 4,
    CameraClosed = 5,
};

inline const QMap<int, QString> CameraStatusNames = {
    {CameraUninitialized, "Uninitialized"},
    {CameraInitialized, "Initialized"},
    {CameraOpened, "Opened"},
    {CameraRunning, "Running"},
    {CameraPaused, "Paused"},
    {CameraClosed, "Closed"},
};

enum emVqPixelFormat : int {
    PixelFormatNone = 0,
    PixelFormatGray8 = 1,
    PixelFormatRgb24 = 2,
    PixelFormatRgb32 = 3,
    PixelFormatGray16 = 4,
    PixelFormatRgb48 = 5,
    PixelFormatBgr24 = 11,
    PixelFormatBgr32 = 12,
};

inline const QMap<int, QString> PixelFormatNames = {
    {PixelFormatNone, "None"},   {PixelFormatGray8, "GRAY8"},   {PixelFormatRgb24, "RGB24"},
    {PixelFormatRgb32, "RGB32"}, {PixelFormatGray16, "GRAY16"}, {PixelFormatRgb48, "RGB48"},
    {PixelFormatBgr24, "BGR24"}, {PixelFormatBgr32, "BGR32"},
};

/// The value types that a detection parameter can have.
namespace ParamTypeNames {
inline constexpr char kInt[] = "INT";
inline constexpr char kBoolean[] = "BOOLEAN";
inline constexpr char kString[] = "STRING";
inline constexpr char kDouble[] = "DOUBLE";
inline constexpr char kImage[] = "IMAGE";
inline constexpr char kPoint[] = "POINT";
inline constexpr char kPointF[] = "POINTF";
inline constexpr char kRect[] = "RECT";
inline constexpr char kRectF[] = "RECTF";
inline constexpr char kRoi[] = "ROI";
inline constexpr char kMat[] = "MAT";
inline constexpr char kListInt[] = "LIST_INT";
inline constexpr char kListBoolean[] = "LIST_BOOLEAN";
inline constexpr char kListString[] = "LIST_STRING";
inline constexpr char kListDouble[] = "LIST_DOUBLE";
inline constexpr char kUserLine[] = "USERLINE";
inline constexpr char kLineF[] = "LINEF";
inline constexpr char kCircle[] = "CIRCLE";
inline constexpr char kCircleF[] = "CIRCLEF";
inline constexpr char kPolygon[] = "POLYGON";
inline constexpr char kPolygonF[] = "POLYGONF";
inline constexpr char kTransform[] = "TRANSFORM";
inline constexpr char kWord[] = "WORD";
inline constexpr char kVariant[] = "VARIANT";
inline constexpr char kMapVariant[] = "MAP_VARIANT";
inline constexpr char kListPolygon[] = "LIST_POLYGON";
inline constexpr char kListPolygonF[] = "LIST_POLYGONF";
inline constexpr char kListCircle[] = "LIST_CIRCLE";
inline constexpr char kListCircleF[] = "LIST_CIRCLEF";
inline constexpr char kListPoint[] = "LIST_POINT";
inline constexpr char kListPointF[] = "LIST_POINTF";
inline constexpr char kListLine[] = "LIST_LINE";
inline constexpr char kListLineF[] = "LIST_LINEF";
} // namespace ParamTypeNames

/// Gives the QObject subclass T one process-wide instance, created on first use and ended only by release().
template <class T>
class dv_singleton_base
{
public:
    virtual ~dv_singleton_base() = default;

    /// Never null; safe from any thread.
    static T* instance()
    {
        if (T* existing = s_instance.load(std::memory_order_acquire))
            return existing;
        const std::lock_guard lock(s_mutex);
        if (!s_instance.load(std::memory_order_relaxed))
            s_instance.store(new T(nullptr), std::memory_order_release);
        return s_instance.load(std::memory_order_relaxed);
    }

    /// The caller makes sure that no other thread still uses the instance.
    static void release()
    {
        const std::lock_guard lock(s_mutex);
        delete s_instance.load(std::memory_order_relaxed);
        s_instance.store(nullptr, std::memory_order_release);
    }

private:
    static inline std::atomic<T*> s_instance{nullptr};
    static inline std::mutex s_mutex;
};
