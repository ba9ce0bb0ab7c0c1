// The ADX twins of detail/kernels.h: 64-bit words, x86-64, System V ABI,
// for processors with BMI2 (mulx, which leaves the flags alone) and ADX
// (adcx and adox, two carry chains in CF and OF that do not disturb each
// other). Compilers keep both chains in CF and save them by setc between
// words, so these are written out by hand.
//
// A row runs over n >= 1 words of a (rsi) into r (rdi), both pointing past
// the row's end, with the multiplier w in rdx. rcx counts from -(n + e) up
// to 0 by four words a turn (eight in the square's rows), e = -n mod 4 (8)
// the words the first turn skips: it enters the turn at word e through the
// row's table. Each word's high half goes to the next in r8 and r9 by
// turns; both are zero on entry.
// Flags are live all along the row, so the loop moves by lea and ends by
// jrcxz. a's words are loaded apart from mulx, whose form with a memory
// operand is the slower one on AMD family 25. Scratch:
// rax (each word's low half), r11 (its word of a), r8, r9, r10; rbx, rbp,
// r12 and r13 are saved where used.
//
// Row invariants, before word i (r[i] the word at offset 8 * i from the
// row's start, h the high half in hand, beta = 2^64):
//   mul_word:    r[0, i) + (h + CF) beta^i = a[0, i) * w
//   addmul_word: r[0, i) + (h + CF + OF) beta^i = r0[0, i) + a[0, i) * w
//   submul_word: r[0, i) + CF beta^i = r0[0, i) + beta^i - (a[0, i) * w
//                mod beta^i) with p = a[0, i) * w div beta^i = h + OF
// (r0 the words before the row), so that submul_word's borrow out of the
// whole row is h + OF + 1 - CF.

	.text

// r[i] = low(a[i] w) + hin + CF; hout = high(a[i] w)
.macro mul_word off, hin, hout
	mov	\off(%rsi,%rcx,8), %r11
	mulx	%r11, %rax, \hout
	adcx	\hin, %rax
	mov	%rax, \off(%rdi,%rcx,8)
.endm

// r[i] += low(a[i] w) + hin, by CF and OF; hout = high(a[i] w)
.macro addmul_word off, hin, hout
	mov	\off(%rsi,%rcx,8), %r11
	mulx	%r11, %rax, \hout
	adcx	\hin, %rax
	adox	\off(%rdi,%rcx,8), %rax
	mov	%rax, \off(%rdi,%rcx,8)
.endm

// p = low(a[i] w) + hin + OF; r[i] += ~p + CF (r[i] - p, the borrow in CF
// inverted); hout = high(a[i] w)
.macro submul_word off, hin, hout
	mov	\off(%rsi,%rcx,8), %r11
	mulx	%r11, %rax, \hout
	adox	\hin, %rax
	not	%rax
	adcx	\off(%rdi,%rcx,8), %rax
	mov	%rax, \off(%rdi,%rcx,8)
.endm

// The row's four words a turn (eight for \turn = 8, the square's rows,
// whose entries and exits cost more against their shorter lengths),
// entered at \L\()_p<e>; falls through at its end with the last high half
// in r8. The turn starts on 32 bytes, so that its speed does not hang on
// where the linker puts the function.
.macro row word, L, turn=4
	.p2align 5
\L\()_p0:
	\word	0, %r8, %r9
\L\()_p1:
	\word	8, %r9, %r8
\L\()_p2:
	\word	16, %r8, %r9
\L\()_p3:
	\word	24, %r9, %r8
.if \turn == 8
\L\()_p4:
	\word	32, %r8, %r9
\L\()_p5:
	\word	40, %r9, %r8
\L\()_p6:
	\word	48, %r8, %r9
\L\()_p7:
	\word	56, %r9, %r8
.endif
	lea	\turn(%rcx), %rcx
	jrcxz	\L\()_end
	jmp	\L\()_p0
\L\()_end:
.endm

// The row's entries, by e.
.macro entries L, turn=4
	.p2align 2
\L\()_table:
	.long	\L\()_p0 - \L\()_table, \L\()_p1 - \L\()_table
	.long	\L\()_p2 - \L\()_table, \L\()_p3 - \L\()_table
.if \turn == 8
	.long	\L\()_p4 - \L\()_table, \L\()_p5 - \L\()_table
	.long	\L\()_p6 - \L\()_table, \L\()_p7 - \L\()_table
.endif
.endm

// rcx = -(n + e) and eax = e for a row of n words, e = -n mod \turn.
.macro count n, turn=4
	mov	\n, %rcx
	neg	%rcx
	mov	%ecx, %eax
	and	$(\turn - 1), %eax
	and	$(-\turn), %rcx
.endm

// \tgt = the entry of row \L for e in eax; \tmp clobbered.
.macro entry L, tgt, tmp
	lea	\L\()_table(%rip), \tgt
	movslq	(\tgt,%rax,4), \tmp
	add	\tmp, \tgt
.endm

// Both high halves zero, CF and OF clear, and into the row at \tgt.
.macro start tgt
	xor	%r8d, %r8d
	xor	%r9d, %r9d
	jmp	*\tgt
.endm

// The word-by-number products' start: back with 0 for n = 0, else rsi and
// rdi past the row's end, w in rdx, rcx counting and r11 at the entry.
.macro word_row L
	test	%rdx, %rdx
	jz	\L\()_zero
	lea	(%rsi,%rdx,8), %rsi
	lea	(%rdi,%rdx,8), %rdi
	mov	%rdx, %r10
	mov	%rcx, %rdx
	count	%r10
	entry	\L, %r11, %r10
.endm

// The products' end for n = 0, and the row's entries.
.macro word_row_end L
\L\()_zero:
	xor	%eax, %eax
	ret
	entries	\L
.endm

// r8 += CF + OF: an addmul row's carry word (no more than a word: the
// invariant's h + CF + OF is the top word of r0 + a * w).
.macro addmul_carry
	mov	$0, %eax
	adcx	%rax, %r8
	adox	%rax, %r8
.endm

.macro function name
	.globl	\name
	.hidden	\name
	.type	\name, @function
	.p2align 5
\name:
.endm

// word_t mul_word_big_adx(word_t *r, const word_t *a, size_t n, word_t w)
function bignum_mul_word_big_adx
	word_row	.Lmw
	start	%r11
	row	mul_word, .Lmw
	mov	$0, %eax
	adc	%r8, %rax
	ret
	word_row_end	.Lmw
	.size	bignum_mul_word_big_adx, . - bignum_mul_word_big_adx

// word_t addmul_word_big_adx(word_t *r, const word_t *a, size_t n, word_t w)
function bignum_addmul_word_big_adx
	word_row	.Lam
	start	%r11
	row	addmul_word, .Lam
	addmul_carry
	mov	%r8, %rax
	ret
	word_row_end	.Lam
	.size	bignum_addmul_word_big_adx, . - bignum_addmul_word_big_adx

// word_t submul_word_big_adx(word_t *r, const word_t *a, size_t n, word_t w)
function bignum_submul_word_big_adx
	word_row	.Lsm
	xor	%r8d, %r8d
	xor	%r9d, %r9d
	stc
	jmp	*%r11
	row	submul_word, .Lsm
	// the borrow h + OF + 1 - CF
	mov	$0, %eax
	adox	%rax, %r8
	cmc
	adc	%r8, %rax
	ret
	word_row_end	.Lsm
	.size	bignum_submul_word_big_adx, . - bignum_submul_word_big_adx

// void mul_basecase_adx(word_t *r, const word_t *a, size_t na,
//                       const word_t *b, size_t nb), na >= nb >= 1
// Row j puts a * b[j] into r[j, j + na], added from row 1 on; rdi points
// past row j's end, r10 at b[j], r12 past b, rbx holds the rows' -(na + e)
// and rbp their addmul entry.
function bignum_mul_basecase_adx
	push	%rbx
	push	%rbp
	push	%r12
	lea	(%rsi,%rdx,8), %rsi
	lea	(%rdi,%rdx,8), %rdi
	lea	(%rcx,%r8,8), %r12
	mov	%rcx, %r10
	count	%rdx
	mov	%rcx, %rbx
	entry	.Lmba, %rbp, %r8
	entry	.Lmbm, %r9, %r8
	mov	(%r10), %rdx
	mov	%r9, %rax
	start	%rax
	row	mul_word, .Lmbm
	adc	$0, %r8
	jmp	.Lmb_carry
	row	addmul_word, .Lmba
	addmul_carry
.Lmb_carry:
	mov	%r8, (%rdi)
	lea	8(%r10), %r10
	cmp	%r12, %r10
	je	.Lmb_done
	lea	8(%rdi), %rdi
	mov	(%r10), %rdx
	mov	%rbx, %rcx
	start	%rbp
.Lmb_done:
	pop	%r12
	pop	%rbp
	pop	%rbx
	ret
	entries	.Lmbm
	entries	.Lmba
	.size	bignum_mul_basecase_adx, . - bignum_mul_basecase_adx

// Word i + k of the diagonal pass, with rcx = -2 (n - i) and rsi, rdi
// past a's and r's ends: r[2(i + k), +2) doubled by CF, a[i + k]^2 added
// by OF.
.macro sqr_word k
	mov	8 * \k(%rsi,%rcx,4), %rdx
	mulx	%rdx, %rax, %r8
	mov	16 * \k(%rdi,%rcx,8), %r9
	mov	16 * \k + 8(%rdi,%rcx,8), %r10
	adcx	%r9, %r9
	adcx	%r10, %r10
	adox	%rax, %r9
	adox	%r8, %r10
	mov	%r9, 16 * \k(%rdi,%rcx,8)
	mov	%r10, 16 * \k + 8(%rdi,%rcx,8)
.endm

// void sqr_basecase_adx(word_t *r, const word_t *a, size_t n), n >= 1
// Row i adds a[i] * a[i + 1, n) into r[2i + 1, n + i], the cross products
// once (row 0 puts them), the last three in straight-line code, where a
// row's entry and exit would cost more than its products (from n = 3,
// row 0 then added to zeros);
// then one pass doubles r by CF and adds each a[i]^2 at r[2i] by OF, two
// words of a a turn. In the rows rdi points past row i's end (r + n + i),
// r10 at a[i] and rbp holds the row's length n - 1 - i; rbx, r12 and r13
// keep n, r and a for the pass.
function bignum_sqr_basecase_adx
	cmp	$1, %rdx
	jne	.Lsq_rows
	mov	(%rsi), %rdx
	mulx	%rdx, %rax, %rcx
	mov	%rax, (%rdi)
	mov	%rcx, 8(%rdi)
	ret
.Lsq_rows:
	push	%rbx
	push	%rbp
	push	%r12
	push	%r13
	mov	%rdx, %rbx
	mov	%rdi, %r12
	mov	%rsi, %r13
	cmp	$4, %rdx
	je	.Lsq_4
	cmp	$3, %rdx
	je	.Lsq_3
	lea	(%rsi,%rdx,8), %rsi
	lea	(%rdi,%rdx,8), %rdi
	mov	%r13, %r10
	lea	-1(%rdx), %rbp
	count	%rbp, 8
	entry	.Lsqm, %r11, %r8
	mov	(%r10), %rdx
	start	%r11
	row	mul_word, .Lsqm, 8
	adc	$0, %r8
	jmp	.Lsq_carry
	row	addmul_word, .Lsqa, 8
	addmul_carry
.Lsq_carry:
	mov	%r8, (%rdi)
	dec	%rbp
	jz	.Lsq_diagonal
	cmp	$3, %rbp
	je	.Lsq_corner_3
	cmp	$2, %rbp
	je	.Lsq_corner
	lea	8(%r10), %r10
	lea	8(%rdi), %rdi
	count	%rbp, 8
	entry	.Lsqa, %r11, %r8
	mov	(%r10), %rdx
	start	%r11
.Lsq_4:
	// n = 4: all three rows by the corners, row 0 added to zeros (r10 at
	// the word before a, which the corners do not read)
	xor	%eax, %eax
	mov	%rax, 8(%rdi)
	mov	%rax, 16(%rdi)
	mov	%rax, 24(%rdi)
	lea	-8(%rsi), %r10
	lea	24(%rdi), %rdi
	jmp	.Lsq_corner_3
.Lsq_3:
	// n = 3: both rows by the last corner, as for n = 4
	xor	%eax, %eax
	mov	%rax, 8(%rdi)
	mov	%rax, 16(%rdi)
	lea	-8(%rsi), %r10
	lea	16(%rdi), %rdi
	jmp	.Lsq_corner
.Lsq_corner_3:
	// the row of three words after row n - 5: t = a[n - 4] (r10 at
	// a[n - 5]) by a[n - 3, n) added into r[2n - 7, 2n - 4), its top word
	// put at 2n - 4 (rdi at r + 2n - 5); its high-low sums by CF, r's
	// words by OF, as in addmul_word
	mov	8(%r10), %rdx
	mulx	16(%r10), %rax, %r8
	mulx	24(%r10), %r9, %r11
	mulx	32(%r10), %rcx, %rbp
	xor	%edx, %edx
	adox	-16(%rdi), %rax
	mov	%rax, -16(%rdi)
	adcx	%r9, %r8
	adox	-8(%rdi), %r8
	mov	%r8, -8(%rdi)
	adcx	%rcx, %r11
	adox	(%rdi), %r11
	mov	%r11, (%rdi)
	adcx	%rdx, %rbp
	adox	%rdx, %rbp
	mov	%rbp, 8(%rdi)
	lea	8(%r10), %r10
	lea	8(%rdi), %rdi
.Lsq_corner:
	// the rows of two words and one, after row n - 4: u, v, w = a[n - 3, n)
	// (r10 at a[n - 4]), rdi at r + 2n - 4, the rows' words to 2n - 4
	mov	8(%r10), %rdx
	mulx	16(%r10), %rax, %r8
	mulx	24(%r10), %r9, %r11
	mov	16(%r10), %rdx
	mulx	24(%r10), %rcx, %rdx
	xor	%ebp, %ebp
	// r[2n - 5, 2n - 1) += u v beta + u w beta^2 + v w beta^3, by CF and OF
	adcx	-8(%rdi), %rax
	mov	%rax, -8(%rdi)
	adcx	(%rdi), %r8
	adox	%r9, %r8
	mov	%r8, (%rdi)
	adcx	%rcx, %r11
	adox	%rbp, %r11
	mov	%r11, 8(%rdi)
	adcx	%rbp, %rdx
	adox	%rbp, %rdx
	mov	%rdx, 16(%rdi)
.Lsq_diagonal:
	// r[0] and r[2n - 1] are the only words no row wrote
	movq	$0, (%r12)
	lea	(%r13,%rbx,8), %rsi
	lea	(%r12,%rbx,8), %rdi
	lea	(%rdi,%rbx,8), %rdi
	movq	$0, -8(%rdi)
	lea	(%rbx,%rbx), %rcx
	neg	%rcx
	xor	%eax, %eax
	// an odd n enters the turn at its second word
	test	$1, %bl
	jz	.Lsq_pass
	lea	-2(%rcx), %rcx
	jmp	.Lsq_pass_1
	// rcx = -2 (n - i) before word i: r[0, 2i) = 2 cross[0, 2i) + the
	// squares of a[0, i), less CF + OF in word 2i
	.p2align 5
.Lsq_pass:
	sqr_word	0
.Lsq_pass_1:
	sqr_word	1
	lea	4(%rcx), %rcx
	jrcxz	.Lsq_done
	jmp	.Lsq_pass
.Lsq_done:
	pop	%r13
	pop	%r12
	pop	%rbp
	pop	%rbx
	ret
	entries	.Lsqm, 8
	entries	.Lsqa, 8
	.size	bignum_sqr_basecase_adx, . - bignum_sqr_basecase_adx

// The Karatsuba sums' turns, two words each: word i of the sums' first
// pass (t = L1 + H0 by CF into H0's place, L0 + t by OF into L1's), and
// of the second, vm's low half into L1's place by CF and its high half
// into H0's by OF, each word inverted when \inv (added with the carry in
// set, x + ~y + 1 being x - y). r8, r9, r10 point past L0, L1 and H0, r11
// and rsi past vm's halves, rcx counts from -n.
.macro sums_word off, unused
	mov	\off(%r9,%rcx,8), %rax
	adcx	\off(%r10,%rcx,8), %rax
	mov	%rax, \off(%r10,%rcx,8)
	adox	\off(%r8,%rcx,8), %rax
	mov	%rax, \off(%r9,%rcx,8)
.endm

.macro vm_word off, inv
	mov	\off(%r11,%rcx,8), %rax
	mov	\off(%rsi,%rcx,8), %rdx
.if \inv
	not	%rax
	not	%rdx
.endif
	adcx	\off(%r9,%rcx,8), %rax
	adox	\off(%r10,%rcx,8), %rdx
	mov	%rax, \off(%r9,%rcx,8)
	mov	%rdx, \off(%r10,%rcx,8)
.endm

// rax = CF and rdx = OF.
.macro flags_out
	mov	$0, %eax
	adcx	%rax, %rax
	mov	$0, %edx
	adox	%rdx, %rdx
.endm

// rcx = -n, entering the turn at its second word for an odd n; CF and OF
// set to \carry (a register holding 0 or 1), then into the turn at \L.
.macro pass_start L, carry
	mov	%r8, %rcx
	sub	%r9, %rcx
	sar	$3, %rcx
	test	$1, %cl
	mov	$-1, %rax
	adcx	\carry, %rax
	mov	$-1, %rax
	adox	\carry, %rax
	jz	\L\()_0
	lea	-1(%rcx), %rcx
	jmp	\L\()_1
.endm

// The turns of a pass: \word at offsets 0 and 8, to rcx = 0.
.macro pass L, word, args:vararg
	.p2align 5
\L\()_0:
	\word	0, \args
\L\()_1:
	\word	8, \args
	lea	2(%rcx), %rcx
	jrcxz	\L\()_end
	jmp	\L\()_0
\L\()_end:
.endm

// word_t karatsuba_sums_adx(word_t *r, const word_t *vm, size_t n,
//                           bool subtract), n >= 1
// With L0, L1, H0 the n-word blocks of r from word 0, t = L1 + H0 goes
// into H0's place and L0 + t into L1's, then vm[0, 2n) is subtracted from
// r[n, 3n) (added when not subtract) as two chains of n words. Returns the
// four carries out (of t, L0 + t, and vm's low and high halves) in bits
// 0 to 3, the last two as carries of x + ~y + 1 when subtracting.
function bignum_karatsuba_sums_adx
	push	%rbx
	push	%rbp
	movzbl	%cl, %ebx
	lea	(%rdi,%rdx,8), %r8
	lea	(%r8,%rdx,8), %r9
	lea	(%r9,%rdx,8), %r10
	lea	(%rsi,%rdx,8), %r11
	lea	(%r11,%rdx,8), %rsi
	xor	%ebp, %ebp
	pass_start	.Lks_t, %rbp
	pass	.Lks_t, sums_word
	adcx	%rbp, %rbp
	mov	$0, %eax
	adox	%rax, %rax
	lea	(%rbp,%rax,2), %rbp
	test	%ebx, %ebx
	jz	.Lks_add
	pass_start	.Lks_s, %rbx
	pass	.Lks_s, vm_word, 1
	jmp	.Lks_out
.Lks_add:
	pass_start	.Lks_a, %rbx
	pass	.Lks_a, vm_word, 0
.Lks_out:
	flags_out
	lea	(%rbp,%rax,4), %rbp
	lea	(%rbp,%rdx,8), %rax
	pop	%rbp
	pop	%rbx
	ret
	.size	bignum_karatsuba_sums_adx, . - bignum_karatsuba_sums_adx

// Word i of sub_pair_adx: r = a - b by CF, s = c - d by OF, as x + ~y
// with the carry in; every word read before either is written.
.macro pair_word off, unused
	mov	\off(%rdx,%rcx,8), %rax
	mov	\off(%r9,%rcx,8), %r11
	not	%rax
	not	%r11
	adcx	\off(%rsi,%rcx,8), %rax
	adox	\off(%r8,%rcx,8), %r11
	mov	%rax, \off(%rdi,%rcx,8)
	mov	%r11, \off(%r10,%rcx,8)
.endm

// word_t sub_pair_adx(word_t *r, const word_t *a, const word_t *b,
//                     word_t *s, const word_t *c, const word_t *d, size_t n)
// r = a - b and s = c - d over n >= 1 words in one pass; returns the
// borrows, r's in bit 0 and s's in bit 1. All six point past their ends
// in the turns (s in r10), rcx counting from -n.
function bignum_sub_pair_adx
	mov	8(%rsp), %rax
	mov	%rcx, %r10
	lea	(%rdi,%rax,8), %rdi
	lea	(%rsi,%rax,8), %rsi
	lea	(%rdx,%rax,8), %rdx
	lea	(%r10,%rax,8), %r10
	lea	(%r8,%rax,8), %r8
	lea	(%r9,%rax,8), %r9
	mov	%rax, %rcx
	neg	%rcx
	// CF = OF = 1, the carry in of x + ~y; an odd n enters at the second word
	test	$1, %cl
	mov	$1, %r11d
	mov	$-1, %rax
	adcx	%r11, %rax
	mov	$-1, %rax
	adox	%r11, %rax
	jz	.Lsp_0
	lea	-1(%rcx), %rcx
	jmp	.Lsp_1
	pass	.Lsp, pair_word
	// the borrows are the carries out inverted
	flags_out
	lea	(%rax,%rdx,2), %rax
	xor	$3, %eax
	ret
	.size	bignum_sub_pair_adx, . - bignum_sub_pair_adx

	.section .note.GNU-stack, "", @progbits
