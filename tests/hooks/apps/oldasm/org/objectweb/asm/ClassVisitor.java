package org.objectweb.asm;

/**
 * An application's own, older copy of the bytecode library that the hooks
 * use: same names, other signatures (no ClassVisitor(int, ClassVisitor)).
 * Put first on the class path of a recorded client (case oldasm).
 */
public abstract class ClassVisitor {
    protected ClassVisitor() {}

    public String library() {
        return "the application's own ASM";
    }
}
