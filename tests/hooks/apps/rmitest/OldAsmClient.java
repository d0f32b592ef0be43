package rmitest;

import java.rmi.registry.LocateRegistry;
import java.rmi.registry.Registry;

import org.objectweb.asm.ClassWriter;
import org.objectweb.asm.Opcodes;

/**
 * A client that bundles its own older ASM first on its class path: it uses
 * that copy, and is recorded as any other.
 */
public final class OldAsmClient {
    public static void main(String[] args) throws Exception {
        String own = new ClassWriter().library();
        if (Opcodes.ASM4 != 4 << 16) throw new IllegalStateException("not the application's ASM");
        Registry registry = LocateRegistry.getRegistry("127.0.0.1", Integer.parseInt(args[0]));
        Kinds kinds = (Kinds) registry.lookup("kinds");
        kinds.texts(own, null);
        kinds.twice(5);
        System.exit(0);
    }
}
