package org.objectweb.asm;

/** The older library's writer: no ClassWriter(int). */
public class ClassWriter extends ClassVisitor {
    public ClassWriter() {}
}
