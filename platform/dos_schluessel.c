/* The sort key's loops in 8086 assembler (platform/schluessel.h). The
 * compiler's code for them spent a fifth of a sort's time on the record's
 * bytes: a byte of a part is five instructions here.
 *
 * Calls as the compiler makes them: the arguments on the stack above the
 * return address, a result in AX; BP and DS are kept, the other registers
 * are the caller's to save. The compiled code sets ES itself where it needs
 * it (the library's int86 leaves it at 0): es_ds sets it to DS for the
 * string instructions.
 *
 * st_teil: the text of a part from SI, at most CX bytes, appended at DI; a
 * NUL ends it and is left out, a line feed ends it and is kept. vier: four
 * key bytes from SI, CX of them left, into the number whose highest byte is
 * at BX, zeros past the key's end.
 *
 * eintraege_mischen: SI the next entry of the left half, BX of the right,
 * [bp-2] and [bp-4] the ends of the halves, DI the next place; an unsigned
 * compare of the prefixes from their highest word down leaves the carry
 * set when the right one is smaller. The callback may change every
 * register but BP and SP.
 *
 * baum_spielen: [bp+6] the node being played, [bp-2] and [bp-4] the heads
 * that won at its children, [bp-6] the second of them; bs_sieger gives in
 * AX the head that wins at node AX, bs_kopf in BX the address of head AX.
 * A head: the key's address at +0, the record's number at +2 (low word
 * first), da at +6, sieger at +8; the tree (Baum): the heads at +0, a
 * head's size at +2, zahl at +4, hoechstens at +6, aufsteigend at +8.
 * The keys are compared by repe cmpsb, equal (ZF set before it) when the
 * key has no bytes. */
#include "platform/schluessel.h"

#ifndef __GNUC__
#asm
    .text
es_ds:
    push ds
    pop es
    cld
    ret

    export _schluessel_teil
_schluessel_teil:
    call es_ds
    mov bx,sp
    mov di,[bx+2]
    mov si,[bx+4]
    mov cx,[bx+6]
    call st_teil
    mov ax,di
    ret

st_teil:
    jcxz st_ende
st_byte:
    lodsb
    test al,al
    jz st_ende
    stosb
    cmp al,#10
    loopnz st_byte
st_ende:
    ret

    export _schluessel_fassen
_schluessel_fassen:
    call es_ds
    mov bx,sp
    mov di,[bx+2]
    mov cx,[bx+8]
    xor al,al
    rep
    stosb
    mov di,[bx+2]
    mov dx,[bx+4]
    mov bx,[bx+6]
    mov ah,#3
sf_teil:
    mov cx,[bx+2]
    cmp cx,#0
    jle sf_weiter
    mov si,dx
    add si,[bx]
    call st_teil
sf_weiter:
    add bx,#4
    dec ah
    jnz sf_teil
    ret

    export _schluessel_praefix
_schluessel_praefix:
    mov bx,sp
    mov si,[bx+2]
    mov cx,[bx+4]
    mov dx,[bx+8]
    mov bx,[bx+6]
    call vier
    mov bx,dx
    call vier
    ret

vier:
    add bx,#3
    mov ah,#4
vier_byte:
    xor al,al
    jcxz vier_null
    lodsb
    dec cx
vier_null:
    mov [bx],al
    dec bx
    dec ah
    jnz vier_byte
    ret

    export _eintraege_mischen
_eintraege_mischen:
    push bp
    mov bp,sp
    call es_ds
    mov si,[bp+4]
    mov cx,#12
    mov ax,[bp+6]
    mul cx
    add ax,si
    mov bx,ax
    push ax
    mov ax,[bp+8]
    mul cx
    add ax,si
    push ax
    mov di,[bp+10]
mi_schritt:
    cmp si,[bp-2]
    jae mi_rechts_rest
    cmp bx,[bp-4]
    jae mi_links_rest
    mov ax,[bx+2]
    cmp ax,[si+2]
    jne mi_anders
    mov ax,[bx]
    cmp ax,[si]
    jne mi_anders
    mov ax,[bx+6]
    cmp ax,[si+6]
    jne mi_anders
    mov ax,[bx+4]
    cmp ax,[si+4]
    jne mi_anders
    push bx
    push si
    push di
    push si
    push bx
    push [bp+16]
    mov ax,[bp+14]
    call ax
    add sp,#6
    pop di
    pop si
    pop bx
    call es_ds
    test ax,ax
    jnz mi_rechts
    jmp mi_links
mi_anders:
    sbb ax,ax
    cmp word [bp+12],#0
    jne mi_richtung
    not ax
mi_richtung:
    test ax,ax
    jz mi_links
mi_rechts:
    xchg si,bx
    mov cx,#6
    rep
    movsw
    xchg si,bx
    jmp mi_schritt
mi_links:
    mov cx,#6
    rep
    movsw
    jmp mi_schritt
mi_links_rest:
    mov cx,[bp-2]
    jmp mi_rest
mi_rechts_rest:
    mov si,bx
    mov cx,[bp-4]
mi_rest:
    sub cx,si
    shr cx,1
    rep
    movsw
    mov sp,bp
    pop bp
    ret

    export _baum_spielen
_baum_spielen:
    push bp
    mov bp,sp
    sub sp,#6
    call es_ds
bs_knoten:
    mov ax,[bp+6]
    cmp ax,[bp+8]
    jge bs_spiel
    mov sp,bp
    pop bp
    ret
bs_spiel:
    shl ax,1
    call bs_sieger
    mov [bp-2],ax
    mov ax,[bp+6]
    shl ax,1
    inc ax
    call bs_sieger
    mov [bp-4],ax
    call bs_kopf
    mov [bp-6],bx
    cmp word [bx+6],#0
    je bs_a
    mov ax,[bp-2]
    call bs_kopf
    cmp word [bx+6],#0
    je bs_b
    mov di,bx
    mov bx,[bp+4]
    mov cx,[bx+6]
    mov bx,[bp-6]
    mov si,[bx]
    push di
    mov di,[di]
    cmp ax,ax
    repe
    cmpsb
    pop di
    je bs_gleich
    sbb ax,ax
    mov bx,[bp+4]
    cmp word [bx+8],#0
    jne bs_richtung
    not ax
bs_richtung:
    test ax,ax
    jnz bs_b
    jmp bs_a
bs_gleich:
    mov bx,[bp-6]
    mov ax,[bx+4]
    cmp ax,[di+4]
    jne bs_satz
    mov ax,[bx+2]
    cmp ax,[di+2]
bs_satz:
    jb bs_b
bs_a:
    mov ax,[bp-2]
    jmp bs_setzen
bs_b:
    mov ax,[bp-4]
bs_setzen:
    push ax
    mov ax,[bp+6]
    call bs_kopf
    pop ax
    mov [bx+8],ax
    shr word [bp+6],1
    jmp near bs_knoten

bs_sieger:
    mov bx,[bp+4]
    sub ax,[bx+4]
    jge bs_blatt
    add ax,[bx+4]
    call bs_kopf
    mov ax,[bx+8]
bs_blatt:
    ret

bs_kopf:
    mov bx,[bp+4]
    mul word [bx+2]
    add ax,[bx]
    mov bx,ax
    ret
#endasm
#endif
