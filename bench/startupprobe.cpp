#include "startupprobe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace quelvar {

namespace {

    long long nanoseconds(clockid_t clock)
    {
        timespec now {};
        clock_gettime(clock, &now);
        return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
    }

    // The process's start in clock ticks since boot: field 22 of /proc/self/stat, counted after the
    // command name, which may hold blanks and ends at the last ')'.
    double processStartMs()
    {
        QFile stat(QStringLiteral("/proc/self/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        constexpr int startTimeAfterName = 22 - 3;
        if (fields.size() <= startTimeAfterName)
            return -1;
        return fields[startTimeAfterName].toDouble() * 1000.0 / double(sysconf(_SC_CLK_TCK));
    }

    // User and system time of all threads so far: what the start cost the processor, whatever else runs.
    double cpuMs()
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        const auto ms = [](timeval t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
        return ms(usage.ru_utime) + ms(usage.ru_stime);
    }

    long peakResidentKb()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
        return -1;
    }

    class StartupProbe : public QObject
    {
    public:
        explicit StartupProbe(QWidget *window)
            : QObject(window)
        {
            window->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // The window paints first and its children right after, in the same pass; the report waits
            // until that pass, and the flush to the screen that ends it, are done.
            if (event->type() == QEvent::Paint && !m_painted) {
                m_painted = true;
                QTimer::singleShot(0, this, &StartupProbe::report);
            }
            return QObject::eventFilter(watched, event);
        }

    private:
        void report() const
        {
            const long long monotonic = nanoseconds(CLOCK_MONOTONIC);
            const double sinceStart = double(nanoseconds(CLOCK_BOOTTIME)) / 1e6 - processStartMs();
            std::printf("startup monotonic_ns=%lld since_start_ms=%.1f cpu_ms=%.1f vmhwm_kb=%ld\n", monotonic,
                sinceStart, cpuMs(), peakResidentKb());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }

        bool m_painted = false;
    };

} // namespace

bool startupProbeRequested()
{
    return qEnvironmentVariable("QUELVAR_STARTUP_PROBE") == QLatin1String("1");
}

void installStartupProbe(QWidget *window)
{
    new StartupProbe(window);
}

} // namespace quelvar
