package qwhooks;

import java.io.File;
import java.lang.management.ManagementFactory;

/**
 * The start of a recording in the recorded VM: finds jrecord.ini in the
 * support classes folder of the class path that the plug-in prepared, opens
 * hook.log in the script's folder and connects to the log server. Without
 * jrecord.ini or a log server the application runs unrecorded.
 */
public final class Session {
    /** The support classes folder (beside protocol.hooks and user.hooks). */
    public final File supportDir;
    /** Protocol of jrecord.ini ("RMI" by default). */
    public final String protocol;

    private Session(File supportDir, String protocol) {
        this.supportDir = supportDir;
        this.protocol = protocol;
    }

    /** Starts recording; null when this VM is not recorded (hook.log says why). */
    public static Session start() {
        StringBuilder tried = new StringBuilder();
        File support = RecordingProps.findSupportClassesDir(RecordingProps.recordingClassPath(), tried);
        if (support == null) {
            HookLog.line("no class-path entry holds protocol.hooks (looked in:" + tried + "); not recording");
            return null;
        }
        RecordingProps props;
        try {
            props = RecordingProps.read(new File(support, RecordingProps.FILE));
        } catch (Exception e) {
            HookLog.line("cannot read " + new File(support, RecordingProps.FILE) + ": " + e + "; not recording");
            return null;
        }
        String userDir = props.getUndoubled("UserDirectory");
        File scriptFolder = userDir == null ? null : WinPaths.toLocal(userDir);
        if (scriptFolder != null) HookLog.open(scriptFolder);
        HookLog.line("pid " + pid());
        HookLog.line("read " + props.file + ": Protocol=" + props.get("Protocol") + " ApplicationType="
                     + props.get("ApplicationType") + " LogServer=" + props.get("LogServer"));

        String address = props.get("LogServer");
        if (address == null || address.isEmpty()) {
            HookLog.line("jrecord.ini names no log server; not recording");
            return null;
        }
        final LogChannel channel;
        try {
            channel = LogChannel.connect(address, 10000);
            channel.request("BUILD-INFO", "qwhooks " + version() + " (Java " + System.getProperty("java.version") + ")");
        } catch (Exception e) {
            HookLog.line("cannot reach the log server at " + address + ": " + e + "; not recording");
            return null;
        }
        HookLog.line("connected to " + address);
        Recorder.start(channel, scriptFolder);
        Runtime.getRuntime().addShutdownHook(new Thread(new Runnable() {
            @Override
            public void run() {
                Recorder.stop();
                HookLog.line("end of the VM after " + Recorder.recordedCalls() + " recorded calls");
                channel.close();
                HookLog.close();
            }
        }, "qwhooks-end"));
        String protocol = props.get("Protocol");
        return new Session(support, protocol == null || protocol.isEmpty() ? "RMI" : protocol);
    }

    static String version() {
        String v = Session.class.getPackage() == null ? null : Session.class.getPackage().getImplementationVersion();
        return v == null ? "1.0" : v;
    }

    /** The process id ("pid@host" of the runtime bean on every Java version). */
    private static String pid() {
        String name = ManagementFactory.getRuntimeMXBean().getName();
        int at = name.indexOf('@');
        return at > 0 ? name.substring(0, at) : name;
    }
}
