package qwhooks.core;

import java.io.File;
import java.lang.instrument.Instrumentation;
import java.util.ArrayList;
import java.util.List;

import qwhooks.Recorder;

/**
 * The start of the recording hooks, called once by the agent's entry class
 * (qwhooks.agent.Premain) from the private class loader that holds this
 * part of the hooks: starts the recording, reads the .hooks files,
 * installs the recording as the bridge's receiver of captured calls and the
 * class transformer. A fault here is a line of hook.log; the application
 * starts anyway.
 */
public final class Agent {
    private Agent() {}

    public static void start(String args, Instrumentation inst) {
        HookLog log = new HookLog();
        try {
            Recording recording = Recording.start(log);
            if (recording == null) return;
            HookTable table = new HookTable();
            for (String name : new String[] {"protocol.hooks", "user.hooks"}) {
                File file = new File(recording.supportDir, name);
                if (file.isFile()) HooksFile.read(file, recording.protocol, table, log);
                else log.line("no " + name + " in " + recording.supportDir);
            }
            boolean rmi = recording.protocol.equalsIgnoreCase("RMI");
            if (!rmi) log.line("Protocol " + recording.protocol + ": the JDK's remote stubs and JMX are not instrumented");
            if (!Recorder.install(recording)) {
                log.line("the hooks are loaded twice in this VM; the second copy does not record");
                return;
            }
            HookTransformer transformer = new HookTransformer(table, rmi, recording.sites, log);
            inst.addTransformer(transformer, true);
            // The JDK classes that may already be loaded are instrumented again.
            List<Class<?>> loaded = new ArrayList<>();
            for (Class<?> c : inst.getAllLoadedClasses()) {
                if (transformer.isJdkTarget(c.getName().replace('.', '/'))) loaded.add(c);
            }
            if (!loaded.isEmpty()) {
                try {
                    inst.retransformClasses(loaded.toArray(new Class<?>[0]));
                } catch (Exception | LinkageError e) {
                    log.line("cannot instrument the loaded " + loaded + ": " + e);
                }
            }
        } catch (Throwable e) {
            log.line("the hooks failed to start, the application runs unrecorded: " + e);
        }
    }
}
