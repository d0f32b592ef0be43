package qwhooks;

import java.io.File;
import java.lang.instrument.Instrumentation;
import java.util.Map;
import java.util.Set;

/**
 * The recording hooks, loaded into the recorded VM as an agent
 * (-javaagent:qwhooks.jar). They find jrecord.ini in the support classes
 * folder of the class path that the plug-in prepared, open hook.log in the
 * script's folder, connect to the log server, and instrument the
 * application's remote interfaces. Without jrecord.ini or a log server the
 * application runs unrecorded.
 */
public final class Agent {
    private static final int CONNECT_TIMEOUT_MS = 10000;
    private static final int READ_TIMEOUT_MS = 15000;

    private Agent() {}

    public static void premain(String args, Instrumentation inst) {
        StringBuilder tried = new StringBuilder();
        File support = RecordingProps.findSupportClassesDir(RecordingProps.recordingClassPath(), tried);
        if (support == null) {
            HookLog.line("no class-path entry holds protocol.hooks (looked in:" + tried + "); not recording");
            return;
        }
        RecordingProps props;
        try {
            props = RecordingProps.read(new File(support, RecordingProps.FILE));
        } catch (Exception e) {
            HookLog.line("cannot read " + new File(support, RecordingProps.FILE) + ": " + e + "; not recording");
            return;
        }
        String userDir = props.getUndoubled("UserDirectory");
        File scriptFolder = userDir == null ? null : WinPaths.toLocal(userDir);
        if (scriptFolder != null) HookLog.open(scriptFolder);
        HookLog.line("pid " + ProcessHandle.current().pid());
        HookLog.line("read " + props.file + ": Protocol=" + props.get("Protocol") + " ApplicationType="
                     + props.get("ApplicationType") + " LogServer=" + props.get("LogServer"));

        String address = props.get("LogServer");
        if (address == null || address.isEmpty()) {
            HookLog.line("jrecord.ini names no log server; not recording");
            return;
        }
        File propsFile = props.file;
        Sender.Connector connector = () -> LogChannel.connect(address, CONNECT_TIMEOUT_MS, readTimeoutMs(),
                                                              LogChannel.secretBeside(propsFile));
        LogChannel channel;
        try {
            channel = connector.connect();
            channel.request("BUILD-INFO", "qwhooks " + version() + " (Java " + System.getProperty("java.version") + ")");
        } catch (Exception e) {
            HookLog.line("cannot reach the log server at " + address + ": " + e + "; not recording");
            return;
        }
        HookLog.line("connected to " + address);

        Sender sender = new Sender(channel, connector, Integer.getInteger("qwhooks.queue", Sender.DEFAULT_CAPACITY));
        sender.start();
        openInternalsTo(inst, Agent.class.getModule());
        Recorder.start(sender);
        inst.addTransformer(new RemoteTransformer());
        Runtime.getRuntime().addShutdownHook(new Thread(() -> {
            sender.close();
            HookLog.line("end of the VM after " + sender.recordedCalls() + " recorded calls");
        }, "qwhooks-end"));
    }

    /** How long the hooks wait for a reply of the log server (-Dqwhooks.readTimeout, ms). */
    private static int readTimeoutMs() {
        return Integer.getInteger("qwhooks.readTimeout", READ_TIMEOUT_MS);
    }

    static String version() {
        String v = Agent.class.getPackage().getImplementationVersion();
        return v == null ? "1.0" : v;
    }

    /** The class-file tools that java.base keeps to itself, opened to the hooks. */
    private static void openInternalsTo(Instrumentation inst, Module hooks) {
        Module base = Object.class.getModule();
        Set<Module> to = Set.of(hooks);
        inst.redefineModule(base, Set.of(),
                            Map.of("jdk.internal.org.objectweb.asm", to,
                                   "jdk.internal.org.objectweb.asm.commons", to),
                            Map.of(), Set.of(), Map.of());
    }
}
