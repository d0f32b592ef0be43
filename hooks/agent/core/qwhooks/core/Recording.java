package qwhooks.core;

import java.io.File;
import java.io.IOException;
import java.lang.management.ManagementFactory;
import java.lang.reflect.Method;

import qwhooks.CallReceiver;
import qwhooks.CapturedCall;

/**
 * One recording in the recorded VM, and everything it keeps: hook.log, the
 * call sites, the variable names, the script lines and the sender. start()
 * finds jrecord.ini in the support classes folder of the class path that
 * the plug-in prepared, opens hook.log in the script's folder and connects
 * to the log server; without jrecord.ini or a log server the application
 * runs unrecorded. As the bridge's CallReceiver it takes the calls that the
 * application's threads captured.
 */
final class Recording implements CallReceiver, Sender.Renderer {
    /** The support classes folder (beside protocol.hooks and user.hooks). */
    final File supportDir;
    /** Protocol of jrecord.ini ("RMI" by default). */
    final String protocol;
    final HookLog log;
    final CallSites sites = new CallSites();
    private final VariableNames names = new VariableNames();
    private final ScriptLines script;
    private Sender sender;

    private static final int CONNECT_TIMEOUT_MS = 10000;
    private static final int READ_TIMEOUT_MS = 15000;
    /** The log server's idle limit when jrecord.ini does not give it (HookIdleTimeout). */
    static final int DEFAULT_IDLE_SECONDS = 60;

    Recording(File supportDir, String protocol, File scriptFolder, HookLog log) {
        this.supportDir = supportDir;
        this.protocol = protocol;
        this.log = log;
        this.script = new ScriptLines(scriptFolder, log, names);
    }

    /** Starts recording; null when this VM is not recorded (hook.log says why). */
    static Recording start(HookLog log) {
        StringBuilder tried = new StringBuilder();
        File support = RecordingProps.findSupportClassesDir(RecordingProps.recordingClassPath(), tried);
        if (support == null) {
            log.line("no class-path entry holds protocol.hooks (looked in:" + tried + "); not recording");
            return null;
        }
        RecordingProps props;
        try {
            props = RecordingProps.read(new File(support, RecordingProps.FILE));
        } catch (Exception e) {
            log.line("cannot read " + new File(support, RecordingProps.FILE) + ": " + e + "; not recording");
            return null;
        }
        String userDir = props.getUndoubled("UserDirectory");
        File scriptFolder = userDir == null ? null : WinPaths.toLocal(userDir);
        if (scriptFolder != null) log.open(scriptFolder);
        log.line("pid " + pid());
        log.line("read " + props.file + ": Protocol=" + props.get("Protocol") + " ApplicationType="
                 + props.get("ApplicationType") + " LogServer=" + props.get("LogServer") + " HookIdleTimeout="
                 + props.get("HookIdleTimeout"));

        final String address = props.get("LogServer");
        if (address == null || address.isEmpty()) {
            log.line("jrecord.ini names no log server; not recording");
            return null;
        }
        final File propsFile = props.file;
        Sender.Connector connector = new Sender.Connector() {
            @Override
            public LogChannel connect() throws IOException {
                return LogChannel.connect(address, CONNECT_TIMEOUT_MS, readTimeoutMs(),
                                          LogChannel.secretBeside(propsFile));
            }
        };
        LogChannel channel;
        try {
            channel = connector.connect();
            channel.request("BUILD-INFO", "qwhooks " + version() + " (Java " + System.getProperty("java.version") + ")");
        } catch (Exception e) {
            log.line("cannot reach the log server at " + address + ": " + e + "; not recording");
            return null;
        }
        log.line("connected to " + address);
        String protocol = props.get("Protocol");
        Recording r = new Recording(support, protocol == null || protocol.isEmpty() ? "RMI" : protocol,
                                    scriptFolder, log);
        r.sender = new Sender(channel, connector, Integer.getInteger("qwhooks.queue", Sender.DEFAULT_CAPACITY), r, log,
                              r.names, idleLimitSeconds(props, log));
        r.sender.start();
        final Sender sender = r.sender;
        Runtime.getRuntime().addShutdownHook(new Thread(new Runnable() {
            @Override
            public void run() {
                sender.close();
                // Announced once nothing more is sent: the plug-in's host takes
                // this line as the end and may stop the log server.
                long recorded = sender.end();
                log.line("end of the VM after " + recorded + " recorded calls");
            }
        }, "qwhooks-end"));
        return r;
    }

    // ---- CallReceiver: on the application's threads ----------------------

    @Override
    public void ended(CapturedCall call) {
        try {
            if (call.deliveredTo == null) {
                CallSites.Site site = call.method() == null ? sites.get(call.site) : null;
                JmsCapture.atEnd(call, site != null ? site.name : call.method() != null ? call.method().getName() : null);
            }
            sender.submit(call);
        } catch (Throwable e) {
            log.line("cannot record " + describe(call) + ": " + e);
        }
    }

    @Override
    public void whileServing(int site, Method method) {
        String what = method != null ? method.getDeclaringClass().getName() + "." + method.getName()
            : sites.get(site) != null ? sites.get(site).describe() : "call site " + site;
        log.once("not recorded: " + what + " called while serving a call that arrived at an object of this VM");
    }

    @Override
    public void insideListener(int site, Method method) {
        String what = method != null ? method.getDeclaringClass().getName() + "." + method.getName()
            : sites.get(site) != null ? sites.get(site).describe() : "call site " + site;
        log.once("not recorded: " + what + " called inside MessageListener.onMessage (the script's "
                 + "MessageListenerCallback stands for the listener)");
    }

    @Override
    public void arrived(Object target, boolean awaited, long startedBefore) {
        try {
            sender.submitArrival(new Awaited.Arrival(target, awaited, startedBefore));
        } catch (Throwable e) {
            log.line("cannot note a call that reached a " + target.getClass().getName() + ": " + e);
        }
    }

    @Override
    public void tellOnce(String text) {
        log.once(text);
    }

    // ---- Sender.Renderer: on the sender's thread -------------------------

    @Override
    public RenderedCall render(CapturedCall call, ScriptLines.Counts counts) {
        if (call.deliveredTo != null) {
            script.delivered(call);
            return null;
        }
        if (call.method() == null) {
            CallSites.Site site = sites.get(call.site);
            Method m = site == null ? null : site.method();
            if (m == null) {
                log.once("not recorded: " + describe(call) + " (its method cannot be found)");
                return null;
            }
            call.resolve(m);
        }
        return script.render(call, counts);
    }

    @Override
    public void arrived(Awaited.Arrival arrival) {
        script.arrived(arrival);
    }

    @Override
    public RenderedCall closing() {
        return script.closing();
    }

    private String describe(CapturedCall call) {
        CallSites.Site site = call.method() == null ? sites.get(call.site) : null;
        return site != null ? site.describe() : call.describe();
    }

    /**
     * The log server's idle limit in seconds (HookIdleTimeout of jrecord.ini;
     * 0: it never closes an idle connection); without the key, or with a
     * value that is no number, the default.
     */
    static int idleLimitSeconds(RecordingProps props, HookLog log) {
        String value = props.get("HookIdleTimeout");
        if (value == null) return DEFAULT_IDLE_SECONDS;
        try {
            return Math.max(0, Integer.parseInt(value.trim()));
        } catch (NumberFormatException e) {
            log.line("jrecord.ini: HookIdleTimeout=" + value + " is no number; taken as " + DEFAULT_IDLE_SECONDS);
            return DEFAULT_IDLE_SECONDS;
        }
    }

    /** How long the hooks wait for a reply of the log server (-Dqwhooks.readTimeout, ms). */
    private static int readTimeoutMs() {
        return Integer.getInteger("qwhooks.readTimeout", READ_TIMEOUT_MS);
    }

    static String version() {
        return "1.0";
    }

    /** The process id ("pid@host" of the runtime bean on every Java version). */
    private static String pid() {
        String name = ManagementFactory.getRuntimeMXBean().getName();
        int at = name.indexOf('@');
        return at > 0 ? name.substring(0, at) : name;
    }
}
